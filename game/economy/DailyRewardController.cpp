/*
 * Tells when the next daily reward is due, draws its amount and starts the next waiting time. The
 * due time lives in the settings store under NextRewardTimePPK, and the present it is compared
 * with comes from the application's clock. Asking and drawing change nothing stored, so the code
 * that pays a reward must also call ResetNextRewardTime, or the reward stays due.
 */
#include "game/economy/DailyRewardController.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/loop/Engine.h"

namespace _Vantor {

namespace {
economy::Instant Now() {
    return engine::Engine::Current().app().Now();
}
}  // namespace

economy::Instant DailyRewardController::NextRewardTime() const {
    return NextRewardTimeOr(Now());
}

economy::Instant DailyRewardController::NextRewardTimeOr(economy::Instant now) const {
    return economy::ReadStoredTime(engine::Engine::Current().settings(), NextRewardTimePPK, now);
}

std::chrono::system_clock::duration DailyRewardController::TimeUntilReward() const {
    // One reading of the clock: with nothing stored the reward is due now, and exactly now.
    const economy::Instant now = Now();
    return NextRewardTimeOr(now) - now;
}

// Zero counts as due, which is what an empty store yields: now minus now.
bool DailyRewardController::CanRewardNow() const {
    return TimeUntilReward() <= std::chrono::system_clock::duration::zero();
}

std::int32_t DailyRewardController::GetRandomReward() const {
    if (maxRewardValue <= minRewardValue) return minRewardValue;
    // The draw excludes its upper bound; widen in 64 bits so a maximum of INT32_MAX stays reachable.
    const std::int64_t span = std::int64_t{maxRewardValue} - minRewardValue + 1;
    // With 20 to 50 the span is 31: a draw of 0.5 gives 15.5, cut to 15, and so 35. The cap at
    // span - 1 keeps a product rounded up to 31 from giving 51.
    const auto offset =
        static_cast<std::int64_t>(engine::Random::Global().NextDouble() * static_cast<double>(span));
    return static_cast<std::int32_t>(minRewardValue + std::min(offset, span - 1));
}

// Counts from the present, not from the old due time, so taking a reward late moves the schedule:
// taken at 13:00 with the default 6 hours, the next one is due at 19:00.
void DailyRewardController::ResetNextRewardTime() {
    const auto interval = std::chrono::hours(rewardIntervalHours) +
                          std::chrono::minutes(rewardIntervalMinutes) +
                          std::chrono::seconds(rewardIntervalSeconds);
    economy::StoreTime(engine::Engine::Current().settings(), NextRewardTimePPK,
                       Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(interval));
}

const engine::reflect::Register<DailyRewardController> DailyRewardController::s_registration =
    engine::reflect::Register<DailyRewardController>("_Vantor::DailyRewardController")
        .Field("disable", &DailyRewardController::disable)
        .Field("rewardIntervalHours", &DailyRewardController::rewardIntervalHours)
        .Field("rewardIntervalMinutes", &DailyRewardController::rewardIntervalMinutes)
        .Field("rewardIntervalSeconds", &DailyRewardController::rewardIntervalSeconds)
        .Field("minRewardValue", &DailyRewardController::minRewardValue)
        .Field("maxRewardValue", &DailyRewardController::maxRewardValue)
        .Operation("ResetNextRewardTime", &DailyRewardController::ResetNextRewardTime);
}  // namespace _Vantor
