/*
 * Maps each wallet to its getter and setter on the profile manager, which holds the balances;
 * nothing is cached here. AddToWallet reads through WalletBalance, adds, and writes back the
 * total.
 */
#include "game/economy/ProfileWallets.h"

#include "engine/base/Log.h"
#include "game/data/GameManager.h"
#include "game/data/Int32Range.h"

namespace economy {

std::int32_t WalletBalance(Wallet wallet) {
    const auto* profile = TowerDefense::Game::GameManager::instance();
    if (!profile) return 0;
    switch (wallet) {
        case Wallet::Coins:
            return profile->coinsCurrency();
        case Wallet::Gems:
            return profile->gemsCurrency();
        case Wallet::Spins:
            return profile->spinCurrency();
    }
    return 0;
}

bool AddToWallet(Wallet wallet, std::int64_t amount, std::string_view payer) {
    auto* profile = TowerDefense::Game::GameManager::instance();
    if (!profile) {
        engine::log::Warning("[UI] {}: no profile manager, {} not paid", payer, amount);
        return false;
    }
    // Summing in 64 bits matters near the top: 2,000,000,000 plus 500,000,000 would overflow 32
    // bits before the limit could apply. A balance of 100 with an amount of -30 writes 70.
    const std::int32_t balance = Core::Data::SaturateToInt32(std::int64_t{WalletBalance(wallet)} + amount);
    switch (wallet) {
        case Wallet::Coins:
            profile->SetCoinsCurrency(balance);
            break;
        case Wallet::Gems:
            profile->SetGemsCurrency(balance);
            break;
        case Wallet::Spins:
            profile->SetSpinCurrency(balance);
            break;
    }
    return true;
}

}  // namespace economy
