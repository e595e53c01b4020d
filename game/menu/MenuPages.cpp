/*
 * Shows and hides three menu pages through SetPageShown and fills their currency labels from the
 * profile through WriteCurrencyTexts. The reward and shop pages write the labels on Show and then
 * follow the profile in FrameStep, while the mode page writes its coins on Show alone. The shop
 * also fires an animator trigger before each change of visibility.
 */
#include "game/menu/MenuPages.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/menu/PageDisplay.h"

namespace Core::UI {

void RewardUIWindow::Show() {
    SetPageShown(*this, canvas.get(), true);
    UpdateCurrencyTexts();
}

void RewardUIWindow::Hide() {
    SetPageShown(*this, canvas.get(), false);
}

// Writes at once, without consulting m_labels, so a caller gets fresh labels even when the amounts
// have not changed since the last frame.
void RewardUIWindow::UpdateCurrencyTexts() {
    WriteCurrencyTexts(currencyText.get(), gemsCurrencyText.get());
}

// A missing animator is logged and nothing more, so Show and Hide still switch the page without
// the animation.
void ShowShopMenu::SetTrigger(const char* trigger) {
    if (engine::Animator* shopAnimator = animator.get())
        shopAnimator->SetTrigger(trigger);
    else
        engine::log::Error("[UI] Shop page '{}' has no animator", sceneObject().path());
}

void ShowShopMenu::Show() {
    // The trigger names must match parameters of the shop's animator; they are plain strings that
    // the compiler can't check.
    SetTrigger("ShowMenu");
    SetPageShown(*this, canvas.get(), true);
    UpdateCurrencyTexts();
}

void ShowShopMenu::Hide() {
    SetTrigger("HideMenu");
    SetPageShown(*this, canvas.get(), false);
}

void ShowShopMenu::UpdateCurrencyTexts() {
    WriteCurrencyTexts(currencyText.get(), gemsCurrencyText.get());
}

void ShowModeMenu::Show() {
    SetPageShown(*this, canvas.get(), true);
    // The page has no gems label, so null is passed and that amount is skipped. Without a
    // FrameStep here, a change of coins while the page is open appears at the next Show.
    WriteCurrencyTexts(currencyText.get(), nullptr);
}

void ShowModeMenu::Hide() {
    SetPageShown(*this, canvas.get(), false);
}

namespace {
// The strings are the names under which the fields are registered, so renaming a member in C++
// leaves them as they are, calimRewardButton included.
const auto reward = engine::reflect::Register<RewardUIWindow>("Core::UI::RewardUIWindow")
                        .Base<IMainMenuPage>()
                        .Field("canvas", &RewardUIWindow::canvas)
                        .Field("currencyText", &RewardUIWindow::currencyText)
                        .Field("gemsCurrencyText", &RewardUIWindow::gemsCurrencyText)
                        .Field("titleText", &RewardUIWindow::titleText)
                        .Field("rewardText", &RewardUIWindow::rewardText)
                        .Field("rewardImage", &RewardUIWindow::rewardImage)
                        .Field("calimRewardButton", &RewardUIWindow::calimRewardButton)
                        .Operation("UpdateCurrencyTexts", &RewardUIWindow::UpdateCurrencyTexts);
const auto shop = engine::reflect::Register<ShowShopMenu>("Core::UI::ShowShopMenu")
                      .Base<IMainMenuPage>()
                      .Field("canvas", &ShowShopMenu::canvas)
                      .Field("currencyText", &ShowShopMenu::currencyText)
                      .Field("gemsCurrencyText", &ShowShopMenu::gemsCurrencyText)
                      .Field("animator", &ShowShopMenu::animator)
                      .Operation("UpdateCurrencyTexts", &ShowShopMenu::UpdateCurrencyTexts);
const auto mode = engine::reflect::Register<ShowModeMenu>("Core::UI::ShowModeMenu")
                      .Base<IMainMenuPage>()
                      .Field("canvas", &ShowModeMenu::canvas)
                      .Field("currencyText", &ShowModeMenu::currencyText);
}  // namespace

}  // namespace Core::UI
