#pragma once
// Ref<T>: a non-owning reference to an engine object that reads empty once the object is destroyed,
// whether or not anybody cleared it. The only way one object keeps hold of another across frames.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target) {
        if (target) m_life = static_cast<const Object*>(target)->lifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or nullptr when empty or destroyed.
    T* get() const { return m_target && !m_life.expired() ? m_target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    void reset() {
        m_target = nullptr;
        m_life.reset();
    }

    // Two refs are equal when they read the same target (two empty refs are equal).
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // The pointer last set, even if destroyed: for identity bookkeeping only, never dereference it.
    const T* identity() const { return m_target; }

private:
    T* m_target = nullptr;
    std::weak_ptr<char> m_life;
};

}  // namespace engine
