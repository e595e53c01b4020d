/*
 * Range checks guard the stored character number both when it is read and when it is written,
 * against the current length of the list.
 */
#include "game/runner/CharacterManager.h"

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"

namespace _Vantor {

int CharacterManager::CurrentCharacter() const {
    const int stored = engine::Engine::Current().settings().GetInt(CURRENT_CHARACTER_KEY, 0);
    // A stored 5 with four characters reads as 0, and the setting itself is not rewritten. An
    // empty list also gives 0, so callers must still check the count before indexing.
    return stored >= 0 && stored < CharacterCount() ? stored : 0;
}

void CharacterManager::SetCurrentCharacter(int index) {
    if (index < 0 || index >= CharacterCount()) {
        engine::log::Warning("[Characters] There is no character {} (the runner has {})", index,
                             CharacterCount());
        return;
    }
    engine::Engine::Current().settings().SetInt(CURRENT_CHARACTER_KEY, index);
}

namespace {

const auto registration = engine::reflect::Register<CharacterManager>("_Vantor::CharacterManager")
                              .Field("characters", &CharacterManager::characters)
                              .Operation("SetCurrentCharacter", &CharacterManager::SetCurrentCharacter);

}  // namespace

}  // namespace _Vantor
