/*
 * Forms the new balance from the profile's current coins and hands it to the profile's setter,
 * reporting false when no profile exists.
 */
#include "game/level/ProfileCoins.h"

#include "engine/base/Log.h"
#include "game/data/GameManager.h"
#include "game/data/Int32Range.h"

bool AddCoinsToProfile(std::int64_t amount, std::string_view payer) {
    TowerDefense::Game::GameManager* profile = TowerDefense::Game::GameManager::instance();
    if (!profile) {
        engine::log::Warning("[LEVEL] {}: no profile manager, {} coins not paid", payer, amount);
        return false;
    }
    // Summed in 64 bits before narrowing: 2147483647 + 10 reaches SaturateToInt32 as 2147483657,
    // not wrapped.
    profile->SetCoinsCurrency(Core::Data::SaturateToInt32(std::int64_t{profile->coinsCurrency()} + amount));
    return true;
}
