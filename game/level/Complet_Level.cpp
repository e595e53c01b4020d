/*
 * The level is looked up before anything changes, so the stars are recorded and the coins paid
 * only for a listed level.
 */
#include "game/level/Complet_Level.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/data/GameManager.h"
#include "game/level/LevelPayout.h"

void Complet_Level::LevelComplete(int stars) {
    const Core::Game::LevelItem* level = ListedLevelForPayout("nothing recorded or paid");
    if (!level) return;
    TowerDefense::Game::GameManager::instance()->CompleteLevel(level->id, stars);
    // Widened to 64 bits before the multiplication, so it cannot overflow; 3 stars pay 30.
    AddCoinsToProfile(std::int64_t{kCoinsPerStar} * stars, "Complet_Level");
}

namespace {
const auto registration = engine::reflect::Register<Complet_Level>("Complet_Level")
                              .Operation("LevelComplete", &Complet_Level::LevelComplete);
}  // namespace
