/*
 * Gives each level state a readable name in two places: a switch for code that needs the text of a
 * value, and a table handed to the reflection registry while static objects are initialised. Both
 * spell the names alike, so a new state has to be added to the enum, the switch and the table.
 */
#include "game/defence/agents/LevelState.h"

#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::Level {

const char* ToString(LevelState state) {
    switch (state) {
        case LevelState::Intro:
            return "Intro";
        case LevelState::Building:
            return "Building";
        case LevelState::SpawningEnemies:
            return "SpawningEnemies";
        case LevelState::AllEnemiesSpawned:
            return "AllEnemiesSpawned";
        case LevelState::Lose:
            return "Lose";
        case LevelState::Win:
            return "Win";
    }
    // Reached for a value outside the enumerators, such as 6 cast to LevelState.
    return "Unknown";
}

namespace {
const auto& names = engine::reflect::RegisterEnum<LevelState>(
    "TowerDefense::Level::LevelState", {{"Intro", LevelState::Intro},
                                        {"Building", LevelState::Building},
                                        {"SpawningEnemies", LevelState::SpawningEnemies},
                                        {"AllEnemiesSpawned", LevelState::AllEnemiesSpawned},
                                        {"Lose", LevelState::Lose},
                                        {"Win", LevelState::Win}});
}  // namespace

}  // namespace TowerDefense::Level
