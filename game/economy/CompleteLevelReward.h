#pragma once
// The level-complete reward panel: rolls a coin reward (100 to 1 900) and a bonus (100 or 200), counts
// them up, and pays them once, plain or doubled. A roll is paid at most once. In a level it shows only
// once the level is won.
#include <cstdint>
#include <string_view>

#include "engine/loop/Sequence.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace TowerDefense::UI {

class CompleteLevelReward : public engine::Component {
public:
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> bonusText;
    // [opt]
    engine::Ref<engine::SceneObject> RewardPopUp;
    engine::Ref<engine::Text> rewardPopUpText;
    engine::Ref<engine::Text> bonusPopUpText;

    std::int32_t reward = 0;
    std::int32_t rewardBonus = 0;

    void CalculatedReward();
    void DisplayRewards();
    void DisplayCollectedRewards();
    void ClaimReward();
    void ClaimDoubleReward();
    void DisplayRewardPopUp();

    bool claimed() const { return m_claimed; }

protected:
    void FirstActivation() override;

private:
    engine::Sequence Count(engine::Ref<engine::Text> label, std::int32_t upTo);
    // Pays both values once; `claim` names the claim in the event journal.
    void Pay(std::string_view claim);

    bool m_claimed = false;
    static const engine::reflect::Register<CompleteLevelReward> s_registration;
};

}  // namespace TowerDefense::UI
