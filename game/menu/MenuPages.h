#pragma once
// The main menu's special pages: the reward window filled by the reward screens, the shop that animates
// in and out, and the mode choice that shows the coins.
#include "engine/animation/Animator.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/IMainMenuPage.h"
#include "game/menu/PageDisplay.h"

namespace Core::UI {

class RewardUIWindow : public IMainMenuPage {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> currencyText;
    engine::Ref<engine::Text> gemsCurrencyText;
    // Filled by the screens that open the window.
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Button> calimRewardButton;

    void Show() override;
    void Hide() override;
    void UpdateCurrencyTexts();

protected:
    void FrameStep() override { m_labels.Follow(currencyText.get(), gemsCurrencyText.get()); }

private:
    CurrencyLabelFollower m_labels;
};

class ShowShopMenu : public IMainMenuPage {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> currencyText;
    engine::Ref<engine::Text> gemsCurrencyText;
    // Required: runs the "ShowMenu" and "HideMenu" animations.
    engine::Ref<engine::Animator> animator;

    void Show() override;
    void Hide() override;
    void UpdateCurrencyTexts();

protected:
    void FrameStep() override { m_labels.Follow(currencyText.get(), gemsCurrencyText.get()); }

private:
    void SetTrigger(const char* trigger);
    CurrencyLabelFollower m_labels;
};

class ShowModeMenu : public IMainMenuPage {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> currencyText;

    void Show() override;
    void Hide() override;
};

}  // namespace Core::UI
