#include "game/economy/WelcomeBackRewards.h"

#include "engine/base/Random.h"
#include "game/economy/ProfileWallets.h"

void WelcomeBackRewards::FirstActivation() {
    engine::Component::FirstActivation();
    GiveReward();
}

void WelcomeBackRewards::GiveReward() {
    const int roll = engine::Random::Global().Range(1, 100);
    economy::AddToWallet(economy::Wallet::Gems, roll + 5, "WelcomeBackRewards");
    economy::AddToWallet(economy::Wallet::Coins, 4 * roll + 10, "WelcomeBackRewards");
}

const engine::reflect::Register<WelcomeBackRewards> WelcomeBackRewards::s_registration =
    engine::reflect::Register<WelcomeBackRewards>("WelcomeBackRewards")
        .Operation("GiveReward", &WelcomeBackRewards::GiveReward);
