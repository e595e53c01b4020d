#pragma once
// Handlers of the daily-rewards package's two screens. Both keep the running total of every reward
// claimed under "MY_REWARD_KEY"; a reward-calendar claim also pays the claimed reward in coins, once.
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace platform {
class RewardList;
}

class IntegrationDailyRewards : public engine::Component {
protected:
    void EnableStep() override;

private:
    void OnClaimPrizeDailyRewards(int day);
    bool m_subscribed = false;
    static const engine::reflect::Register<IntegrationDailyRewards> s_registration;
};

class IntegrationTimedRewards : public engine::Component {
protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    void OnClaimPrizeTimedRewards(int index);
    static const engine::reflect::Register<IntegrationTimedRewards> s_registration;
};
