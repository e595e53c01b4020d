#pragma once
// The main menu's daily-reward button: shows "FULL!" when the gift is ready and a countdown otherwise, and
// when pressed while ready rolls the gift, opens the reward page with the gift box and restarts the timer.
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

class drelkReward : public engine::Component {
public:
    engine::Ref<engine::Text> dailyRewardBtnFullText;
    engine::Ref<engine::Text> dailyRewardBtnTimeText;
    // Carries the RewardUIController.
    engine::Ref<engine::SceneObject> rewardUI;
    engine::Ref<engine::SceneObject> dailyRewardBtn;
    engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;

    void GrabDailyReward();
    void ShowRewardUI(int reward);
    void HideRewardUI();

protected:
    void FrameStep() override;

private:
    void HideGiftOffTheRewardPage();

    // The whole seconds the countdown label shows; -1 while it shows none.
    std::int64_t m_shownSecond = -1;
    static const engine::reflect::Register<drelkReward> s_registration;
};
