/*
 * On first activation, compares the current time with the stored last start, restarts that clock
 * and pays gems and coins if the absence was long enough.
 */
#include "game/economy/WelcomeBackRewards.h"

#include "engine/base/Random.h"
#include "engine/loop/Engine.h"
#include "game/economy/ProfileWallets.h"
#include "game/economy/StoredTime.h"

void WelcomeBackRewards::FirstActivation() {
    engine::Component::FirstActivation();
    engine::Engine& engine = engine::Engine::Current();
    const economy::Instant now = engine.app().Now();
    // Must run before the store below, which overwrites the time it compares with. At 24 hours, a
    // gap of 30 pays; a gap of 10 does not, but still restarts the count.
    const bool away = economy::TakeIntervalIfPassed(engine.settings(), LAST_SEEN_KEY,
                                                    std::chrono::hours(absenceHours), now);
    // The absence is counted from the last start, whether it paid or not.
    economy::StoreTime(engine.settings(), LAST_SEEN_KEY, now);
    if (away) GiveReward();
}

void WelcomeBackRewards::GiveReward() {
    // One roll drives both amounts: 40 gives 45 gems and 170 coins.
    const int roll = engine::Random::Global().Range(1, 100);
    economy::AddToWallet(economy::Wallet::Gems, roll + 5, "WelcomeBackRewards");
    economy::AddToWallet(economy::Wallet::Coins, 4 * roll + 10, "WelcomeBackRewards");
}

const engine::reflect::Register<WelcomeBackRewards> WelcomeBackRewards::s_registration =
    engine::reflect::Register<WelcomeBackRewards>("WelcomeBackRewards")
        .Field("absenceHours", &WelcomeBackRewards::absenceHours)
        .Operation("GiveReward", &WelcomeBackRewards::GiveReward);
