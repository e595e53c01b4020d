#pragma once
// One level of a level list: its id (unique in the list; decimal level numbers "1", "2", ...), the title
// and text of its button, the scene that plays it and the range of its random coin reward.
#include <cstdint>
#include <string>

namespace Core::Game {

struct LevelItem {
    std::string id;
    std::string name;
    std::string description;
    std::string sceneName;
    // Coin reward at the end of the level: from MinReward up to, but not including, MaxReward.
    std::int32_t MinReward = 10;
    std::int32_t MaxReward = 100;
};

}  // namespace Core::Game
