#pragma once
// The daily-rewards package: a reward calendar and a timed-rewards screen, each a list of rewards the
// player claims, with a claim event carrying the claimed reward's index. The first instance of each kind
// is the one the game talks to.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace platform {

struct RewardRecord {
    std::string unit;
    std::int32_t reward = 0;
    // Picture name.
    std::string image;
};

class RewardList : public engine::Component {
public:
    std::vector<RewardRecord> rewards;
    // Raised with the index of the reward claimed.
    engine::Event<int> onClaimPrize;

    // The reward at `index`, or nullptr outside the list.
    const RewardRecord* GetReward(int index) const;
    // Claims the reward at `index`: raises onClaimPrize. An index outside the list is logged and ignored.
    void ClaimPrize(int index);
};

// The first instance of T created holds the slot the game reads.
template <typename T>
class FirstRewardList : public RewardList {
public:
    static T* instance() { return s_instance.get(); }

protected:
    void CreationStep() override {
        RewardList::CreationStep();
        if (!s_instance) s_instance = static_cast<T*>(this);
    }

private:
    static inline engine::Ref<T> s_instance;
};

// The reward calendar: one reward per day.
class DailyRewards : public FirstRewardList<DailyRewards> {};
// Rewards that become claimable after a waiting time.
class TimedRewards : public FirstRewardList<TimedRewards> {};

}  // namespace platform
