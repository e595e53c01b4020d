/*
 * Drives the daily-reward button from two sides. Each frame it asks the daily reward controller
 * how long is left and switches between the ready text and the countdown; a press rolls a number,
 * hands it to the gift box and restarts the timer. The rolled number only feeds the display here,
 * while the gift box's controller makes the actual payment. The same frame step also puts the gift
 * box away once the reward page is no longer on screen.
 */
#include "game/economy/drelkReward.h"

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/base/EventJournal.h"
#include "engine/base/Log.h"
#include "engine/object/SceneObject.h"
#include "game/economy/DailyRewardController.h"
#include "game/economy/ModelWindowQuestion.h"
#include "game/economy/RewardCountdown.h"
#include "game/economy/RewardUIController.h"
#include "game/menu/TowerDefenseMainMenu.h"

namespace {

// Null both when the display object is gone and when it carries no reward controller, so callers
// need only one check.
_Vantor::RewardUIController* GiftBox(const engine::Ref<engine::SceneObject>& rewardUI) {
    engine::SceneObject* object = rewardUI.get();
    return object ? object->GetComponent<_Vantor::RewardUIController>() : nullptr;
}

}  // namespace

void drelkReward::GrabDailyReward() {
    _Vantor::DailyRewardController* controller = _Vantor::DailyRewardController::Instance();
    if (!controller) {
        engine::log::Error("[UI] The daily-reward button '{}' finds no daily reward controller",
                           sceneObject().path());
        return;
    }
    // A press before the gift is due ends here, with no roll and the timer left as it was.
    if (!controller->CanRewardNow()) return;
    // Integer division rounds down to a multiple of five: 47 becomes 45, and a roll below 5
    // becomes 0.
    const int reward = controller->GetRandomReward() / 5 * 5;
    ShowRewardUI(reward);
    if (engine::events::Recording()) engine::events::Note("GrabDailyReward", {std::to_string(reward)});
    controller->ResetNextRewardTime();
}

void drelkReward::ShowRewardUI(int reward) {
    // The page opens before the gift box is shown, because the frame step hides a box that is
    // active while the reward page is off screen.
    if (auto* menu = mainMenu.get()) menu->OpenRewardPage();
    if (engine::SceneObject* display = rewardUI.get()) display->SetActive(true);
    if (_Vantor::RewardUIController* box = GiftBox(rewardUI))
        box->Reward(reward);
    else
        engine::log::Error("[UI] The daily-reward button '{}' has no gift box to show", sceneObject().path());
}

// Close does nothing while the show is running, so this cannot cut it short.
void drelkReward::HideRewardUI() {
    if (_Vantor::RewardUIController* box = GiftBox(rewardUI)) box->Close();
}

void drelkReward::FrameStep() {
    // Comes before the early return below, so the box is put away even while the button itself is
    // hidden or the controller is disabled.
    HideGiftOffTheRewardPage();
    const _Vantor::DailyRewardController* controller = _Vantor::DailyRewardController::Instance();
    engine::SceneObject* button = dailyRewardBtn.get();
    if (!controller || controller->disable || !button || !button->activeInHierarchy()) return;
    engine::Text* full = dailyRewardBtnFullText.get();
    engine::Text* time = dailyRewardBtnTimeText.get();
    const auto left = controller->TimeUntilReward();
    const bool ready = left <= std::chrono::system_clock::duration::zero();
    // Exactly one of the two labels is active; a gift due right now, with zero left, counts as
    // ready.
    if (time) time->sceneObject().SetActive(!ready);
    if (full) full->sceneObject().SetActive(ready);
    if (ready) {
        if (full && full->text != "FULL!") full->text = "FULL!";
        // Forgets the last countdown, so the next one writes its first second even if it equals
        // the one shown before.
        m_shownSecond = -1;
        return;
    }
    // The label changes once a second; the frames between write nothing.
    const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    // Fractions are cut off, so 0.4 s left shows 00:00:00 until the gift is ready. The count is
    // never negative here and so cannot match the -1 marker.
    if (!time || seconds == m_shownSecond) return;
    economy::WriteRewardCountdown(seconds, time->text);
    m_shownSecond = seconds;
}

// However the reward page was left (its close button, the back key, another page), the gift box goes
// with it, so it never covers what the page shows next (the wheel's prize).
void drelkReward::HideGiftOffTheRewardPage() {
    engine::SceneObject* display = rewardUI.get();
    auto* menu = mainMenu.get();
    // Tests the display's own flag, so a box already put away costs no page check.
    if (!display || !display->activeSelf() || !menu) return;
    // Hiding the display also disables the reward controller on it, whose DisableStep pays the
    // spin if the show was still running and had not paid yet.
    if (!economy::IsOnScreen(*menu, menu->rewardPage.get())) display->SetActive(false);
}

const engine::reflect::Register<drelkReward> drelkReward::s_registration =
    engine::reflect::Register<drelkReward>("drelkReward")
        .Field("dailyRewardBtnFullText", &drelkReward::dailyRewardBtnFullText)
        .Field("dailyRewardBtnTimeText", &drelkReward::dailyRewardBtnTimeText)
        .Field("rewardUI", &drelkReward::rewardUI)
        .Field("dailyRewardBtn", &drelkReward::dailyRewardBtn)
        .Field("mainMenu", &drelkReward::mainMenu)
        .Operation("GrabDailyReward", &drelkReward::GrabDailyReward)
        .Operation("ShowRewardUI", &drelkReward::ShowRewardUI)
        .Operation("HideRewardUI", &drelkReward::HideRewardUI);
