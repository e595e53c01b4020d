#include "game/level/Complet_Level.h"

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/data/GameManager.h"
#include "game/level/ProfileCoins.h"

void Complet_Level::LevelComplete(int stars) {
    TowerDefense::Game::GameManager* profile = TowerDefense::Game::GameManager::instance();
    const Core::Game::LevelItem* level = profile ? profile->GetLevelForCurrentScene() : nullptr;
    if (!level) {
        engine::log::Warning("[LEVEL] Scene {} is not a listed level: nothing recorded or paid",
                             engine::Engine::Current().scenes().activeName());
        return;
    }
    profile->CompleteLevel(level->id, stars);
    AddCoinsToProfile(std::int64_t{kCoinsPerStar} * stars, "Complet_Level");
}

namespace {
const auto registration = engine::reflect::Register<Complet_Level>("Complet_Level")
                              .Operation("LevelComplete", &Complet_Level::LevelComplete);
}  // namespace
