#pragma once
// Single-instance components. Singleton<T>: the first instance created holds the class-wide slot; a later
// one, while the holder lives, removes its own scene object at the end of the frame. PersistentSingleton<T>
// also marks its object to survive scene changes, so the first one lives for the whole run.
#include "engine/loop/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Core::Utilities {

template <typename T>
class Singleton : public engine::Component {
public:
    // The holder, or nullptr. A slot that still names a destroyed holder reads as empty.
    static T* instance() { return s_instance.get(); }
    static bool instanceExists() { return s_instance.get() != nullptr; }

protected:
    void CreationStep() override {
        engine::Component::CreationStep();
        if (instanceExists()) {
            engine::Destroy(sceneObject());
            return;
        }
        s_instance = static_cast<T*>(this);
    }

    void DestructionStep() override {
        engine::Component::DestructionStep();
        if (s_instance.identity() == static_cast<T*>(this)) s_instance.reset();
    }

private:
    static inline engine::Ref<T> s_instance;
};

template <typename T>
class PersistentSingleton : public Singleton<T> {
protected:
    void CreationStep() override {
        Singleton<T>::CreationStep();
        // Marked even on a duplicate; the duplicate is destroyed at the end of the frame all the same.
        engine::Engine::Current().scenes().KeepAcrossScenes(this->sceneObject());
    }
};

}  // namespace Core::Utilities
