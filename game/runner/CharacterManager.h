#pragma once
// The runner's character templates as an indexed list. The game-state manager copies one of them when it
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
    // Top objects of the character templates, by character number.
    std::vector<engine::Ref<engine::SceneObject>> characters;
};

}  // namespace _Vantor
