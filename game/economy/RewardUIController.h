#pragma once
// The daily reward's gift box: it shakes, grows, opens on the reward, counts the rolled number up with a
// tick each and pays one spin, then celebrates. A second reward and closing wait for the show to end.
#include <cstdint>

#include "engine/loop/Sequence.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

namespace engine {
class Transform;
}

namespace _Vantor {

class RewardUIController : public engine::Component {
public:
    // The gift box, moved through its transform.
    engine::Ref<engine::SceneObject> animatedGiftBox;
    engine::Ref<engine::SceneObject> congratsText;
    engine::Ref<engine::SceneObject> sunburst;
    // Carries an animator with the trigger "Reward".
    engine::Ref<engine::SceneObject> reward;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;

    bool isRewarding() const { return m_isRewarding; }

    // Starts the show for `value`, unless one is running.
    void Reward(std::int32_t value);
    // Hides the display and goes back in the menu, unless the show is running.
    void Close();

protected:
    void DisableStep() override;

private:
    engine::Sequence ShowReward(std::int32_t value);
    void PaySpin();
    engine::Transform* GiftBox() const;

    bool m_isRewarding = false;
    bool m_spinPaid = false;
    static const engine::reflect::Register<RewardUIController> s_registration;
};

}  // namespace _Vantor
