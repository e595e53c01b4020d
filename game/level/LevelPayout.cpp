/*
 * Both helpers fetch the profile manager on each call and answer a failure with a warning and an
 * empty result, nullptr or false, which leaves the profile unchanged.
 */
#include "game/level/LevelPayout.h"

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "game/data/GameManager.h"
#include "game/data/Int32Range.h"

// The argument only ends the warning, telling the reader what the caller skipped.
const Core::Game::LevelItem* ListedLevelForPayout(std::string_view nothingDone) {
    TowerDefense::Game::GameManager* profile = TowerDefense::Game::GameManager::instance();
    if (!profile) {
        engine::log::Warning("[LEVEL] No profile manager: {}", nothingDone);
        return nullptr;
    }
    const Core::Game::LevelItem* level = profile->GetLevelForCurrentScene();
    if (!level)
        engine::log::Warning("[LEVEL] Scene {} is not a listed level: {}",
                             engine::Engine::Current().scenes().activeName(), nothingDone);
    return level;
}

bool AddCoinsToProfile(std::int64_t amount, std::string_view payer) {
    TowerDefense::Game::GameManager* profile = TowerDefense::Game::GameManager::instance();
    if (!profile) {
        engine::log::Warning("[LEVEL] {}: no profile manager, {} coins not paid", payer, amount);
        return false;
    }
    // Added in 64 bits, so that 2147483640 + 10 does not wrap before the sum is brought into the
    // 32-bit range.
    profile->SetCoinsCurrency(Core::Data::SaturateToInt32(std::int64_t{profile->coinsCurrency()} + amount));
    return true;
}
