#pragma once
// The daily-rewards package: a reward calendar and a timed-rewards screen, each a list of rewards the
// player claims, with a claim event carrying the claimed reward's index. The first instance of each kind
// is the one the game talks to.
//
// Rewards are claimed in order, one at a time, each once `claimIntervalHours` have passed since the claim
// before (the first at once); after the last the list starts again at the first. The position and the
// time of the last claim are kept in the settings store under `storageKey` + ".next" and + ".lastClaim"
// (seconds since 1970), so a restart neither repeats nor loses a claim. The claim buttons of the screen are
// interactable exactly while their reward can be claimed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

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
    // [Limit: >= 0] 0 lets every reward be claimed at once, in order.
    float claimIntervalHours = 24;
    // Prefix of the settings keys of this list; lists that share one share their progress.
    std::string storageKey = "DailyRewards";
    // [opt] One per reward, in the same order.
    std::vector<engine::Ref<engine::Button>> claimButtons;
    // Raised with the index of the reward claimed.
    engine::Event<int> onClaimPrize;

    // The reward at `index`, or nullptr outside the list.
    const RewardRecord* GetReward(int index) const;
    // Whether the reward at `index` is the next in order and its waiting time has passed.
    bool CanClaim(int index) const;
    // Claims the reward at `index`: raises onClaimPrize. An index outside the list, or a reward that is not
    // the next or not ready yet, is logged and ignored.
    void ClaimPrize(int index);

protected:
    void FrameStep() override;

private:
    int NextIndex() const;
    // The two settings keys of `storageKey`, built again only when it changes: the buttons are checked
    // several times a second, and building keys would allocate each time.
    struct StorageKeys {
        std::string prefix;
        std::string next;
        std::string lastClaim;
    };
    const StorageKeys& Keys() const;

    double m_nextButtonCheck = 0;
    mutable StorageKeys m_keys;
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
