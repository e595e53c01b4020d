#pragma once
// What the runner's components ask of the game-state manager every frame.
#include "game/level/GameManager.h"

namespace _Vantor {

// True while a run is being played.
inline bool RunnerPlaying() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->gameState() == GameState::Playing;
}

// The current craft's scene object, or nullptr.
inline engine::SceneObject* CurrentCraft() {
    const GameManager* manager = GameManager::Instance();
    engine::Component* player = manager ? manager->playerController.get() : nullptr;
    return player ? &player->sceneObject() : nullptr;
}

}  // namespace _Vantor
