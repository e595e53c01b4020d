#include "frontend/replay/GameState.h"

#include "game/data/GameManager.h"

namespace frontend {

engine::content::StateSnapshot GameState(HeadlessGame& game) {
    engine::content::StateSnapshot state = engine::content::TakeSnapshot(game.engine(), &game.content());
    const auto* profile = TowerDefense::Game::GameManager::instance();
    // Without a profile the line is still there, reading "none", so both cases give a distinct
    // state.
    state.Add("profile", profile ? profile->dataStore().ToJson() : "none");
    return state;
}

}  // namespace frontend
