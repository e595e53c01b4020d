#pragma once
// The "first one lives for the whole run" rule of the game's run-wide managers: the first instance takes
// the class-wide slot and survives scene changes; a later one removes its own scene object at once (unlike
// Singleton<T>, whose duplicates go at the end of the frame).
#include "engine/loop/Engine.h"
#include "engine/object/Ref.h"

namespace Core::Utilities {

// Call from the creation step. True when `self` took `slot`; false when `self`'s object is already gone.
template <typename T>
bool KeepFirstForTheRun(engine::Ref<T>& slot, T& self) {
    if (slot) {
        engine::DestroyNow(self.sceneObject());
        return false;
    }
    slot = &self;
    engine::Engine::Current().scenes().KeepAcrossScenes(self.sceneObject());
    return true;
}

}  // namespace Core::Utilities
