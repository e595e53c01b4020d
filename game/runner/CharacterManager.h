#pragma once
// The runner's character templates as an indexed list, and the player's choice among them, kept in the
// settings store under "DRELK_CURRENT_CHARACTER". The game-state manager copies one of them when it
// replaces the player character.
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "game/core/Singleton.h"

namespace _Vantor {

// The registered name of the runner player component that a character carries.
inline constexpr const char* kRunnerPlayerType = "_Vantor::PlayerController";

class CharacterManager : public Core::Utilities::Singleton<CharacterManager> {
public:
    static constexpr const char* CURRENT_CHARACTER_KEY = "DRELK_CURRENT_CHARACTER";

    // Top objects of the character templates, by character number.
    std::vector<engine::Ref<engine::SceneObject>> characters;

    // The stored choice, or 0 when none is stored or the stored one is not in the list.
    int CurrentCharacter() const;
    // Stores `index` [Limit: 0..characters.size()-1]; others are refused with a warning.
    void SetCurrentCharacter(int index);
    int CharacterCount() const { return static_cast<int>(characters.size()); }
};

}  // namespace _Vantor
