#pragma once
// The progress of one completed level: its id and the best number of stars earned in it.
#include <cstdint>
#include <string>

namespace TowerDefense::Game {

struct LevelSaveData {
    LevelSaveData(std::string levelId, std::int32_t stars) : id(std::move(levelId)), numberOfStars(stars) {}

    std::string id;
    std::int32_t numberOfStars;

    bool operator==(const LevelSaveData&) const = default;
};

}  // namespace TowerDefense::Game
