#pragma once
// The phases of a defence level, in the order a level goes through them.
#include <cstdint>

namespace TowerDefense::Level {

enum class LevelState : std::int32_t {
    Intro = 0,
    Building = 1,
    SpawningEnemies = 2,
    AllEnemiesSpawned = 3,
    Lose = 4,
    Win = 5
};

const char* ToString(LevelState state);

}  // namespace TowerDefense::Level
