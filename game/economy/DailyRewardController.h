#pragma once
// The daily reward's timer and roll: the reward is ready once the stored next reward time has come (at
// once on the first run), and taking it starts a new interval from the moment of taking.
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "game/core/Singleton.h"
#include "game/economy/StoredTime.h"

namespace _Vantor {

class DailyRewardController : public Core::Utilities::Singleton<DailyRewardController> {
public:
    // A string once, so that reading it every frame builds no key.
    static inline const std::string NextRewardTimePPK{"DRELK_NEXT_DAILY_REWARD_TIME"};

    // When set, the menu button's texts are left as they are.
    bool disable = false;
    std::int32_t rewardIntervalHours = 6;
    std::int32_t rewardIntervalMinutes = 0;
    std::int32_t rewardIntervalSeconds = 0;
    std::int32_t minRewardValue = 20;
    // Inclusive.
    std::int32_t maxRewardValue = 50;

    static DailyRewardController* Instance() { return instance(); }

    economy::Instant NextRewardTime() const;
    std::chrono::system_clock::duration TimeUntilReward() const;
    bool CanRewardNow() const;
    // Uniform in [minRewardValue, maxRewardValue].
    std::int32_t GetRandomReward() const;
    void ResetNextRewardTime();

private:
    // The stored next reward time; `now` when none is stored.
    economy::Instant NextRewardTimeOr(economy::Instant now) const;

    static const engine::reflect::Register<DailyRewardController> s_registration;
};

}  // namespace _Vantor
