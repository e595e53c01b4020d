/*
 * Listens to the claim events of two reward screens and keeps count of what was claimed. Both
 * handlers go through CountClaim, which looks up the record by index and adds it to one stored
 * total; the daily handler then pays the record as coins, while the timed one stops at the total.
 * The two also differ in lifetime: the daily subscription stays when the component is disabled,
 * the timed one comes and goes with it.
 */
#include "game/economy/IntegrationRewards.h"

#include <string>

#include "engine/base/EventJournal.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "game/data/Int32Range.h"
#include "game/economy/ProfileWallets.h"
#include "platform/rewards/DailyRewards.h"

namespace {

constexpr const char* kRunningTotalKey = "MY_REWARD_KEY";

// Logs the claimed record and adds it to the running total; the record, or nullptr when the index is not
// one of the screen's.
const platform::RewardRecord* CountClaim(const platform::RewardList& screen, int index) {
    const platform::RewardRecord* record = screen.GetReward(index);
    if (!record) return nullptr;
    engine::log::Info(record->unit);
    engine::log::Info(std::to_string(record->reward));
    engine::SettingsStore& store = engine::Engine::Current().settings();
    // Summed in 64 bits, so a large total cannot overflow before it is brought back to 32. A
    // missing key counts as 0: a first claim of 50 stores 50.
    store.SetInt(kRunningTotalKey, Core::Data::SaturateToInt32(
                                       std::int64_t{store.GetInt(kRunningTotalKey, 0)} + record->reward));
    store.Flush();
    return record;
}

}  // namespace

void IntegrationDailyRewards::EnableStep() {
    engine::Component::EnableStep();
    platform::DailyRewards* calendar = platform::DailyRewards::instance();
    // With no calendar yet the flag stays false, so the next enabling tries again.
    if (m_subscribed || !calendar) return;
    // Kept for the component's life, so re-enabling never subscribes twice.
    calendar->onClaimPrize.Add(this, &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
    m_subscribed = true;
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
    if (engine::events::Recording()) engine::events::Note("OnClaimPrizeDailyRewards", {std::to_string(day)});
    const platform::DailyRewards* calendar = platform::DailyRewards::instance();
    // An unknown day gives no record, and then neither the total nor the wallet changes.
    const platform::RewardRecord* record = calendar ? CountClaim(*calendar, day) : nullptr;
    if (record) economy::AddToWallet(economy::Wallet::Coins, record->reward, "IntegrationDailyRewards");
}

void IntegrationTimedRewards::EnableStep() {
    engine::Component::EnableStep();
    if (platform::TimedRewards* timed = platform::TimedRewards::instance())
        timed->onClaimPrize.Add(this, &IntegrationTimedRewards::OnClaimPrizeTimedRewards);
}

void IntegrationTimedRewards::DisableStep() {
    // The instance is asked for again, as the screen may be gone by now.
    if (platform::TimedRewards* timed = platform::TimedRewards::instance())
        timed->onClaimPrize.Remove(this, &IntegrationTimedRewards::OnClaimPrizeTimedRewards);
    engine::Component::DisableStep();
}

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
    if (engine::events::Recording())
        engine::events::Note("OnClaimPrizeTimedRewards", {std::to_string(index)});
    if (const platform::TimedRewards* timed = platform::TimedRewards::instance()) CountClaim(*timed, index);
}

const engine::reflect::Register<IntegrationDailyRewards> IntegrationDailyRewards::s_registration =
    engine::reflect::Register<IntegrationDailyRewards>("IntegrationDailyRewards");
const engine::reflect::Register<IntegrationTimedRewards> IntegrationTimedRewards::s_registration =
    engine::reflect::Register<IntegrationTimedRewards>("IntegrationTimedRewards");
