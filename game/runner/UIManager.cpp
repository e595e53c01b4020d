/*
 * Switches the runner's screen objects on and off as the game changes state and routes button
 * presses to the managers that do the work. FirstActivation puts the parts in their first state
 * and brings up the start screen; after that OnGameStateChanged picks the in-game or game-over
 * look. Numbers take another path: FrameStep reads score, coins and reward time from their
 * managers each frame, while score events only start an animation. Both ways of earning, the
 * rewarded ad and the daily reward, meet in ShowRewardUI, which pays the coins.
 */
#include "game/runner/UIManager.h"

#include <chrono>
#include <string>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/app/AppInfo.h"
#include "game/core/SoundManager.h"
#include "game/economy/AdDisplayer.h"
#include "game/economy/DailyRewardController.h"
#include "game/economy/InAppPurchaser.h"
#include "game/economy/PremiumFeaturesManager.h"
#include "game/economy/RewardCountdown.h"
#include "game/economy/RewardUIController.h"
#include "game/runner/CoinManager.h"
#include "game/runner/ScoreManager.h"
#include "game/runner/ShareUIController.h"
#include "platform/games/GameServices.h"

namespace _Vantor {

namespace {

// An unset reference is skipped, so a scene may leave out objects the screens name.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (engine::Text* t = text.get()) t->sceneObject().SetActive(shown);
}

// Asks about the whole hierarchy, so an object switched on under a hidden parent counts as hidden,
// as does an unset reference.
bool IsShown(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.get();
    return o && o->activeInHierarchy();
}

void SetText(const engine::Ref<engine::Text>& text, std::int32_t value) {
    if (engine::Text* t = text.get()) t->text = std::to_string(value);
}

void Trigger(engine::Animator* animator, const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

engine::Animator* AnimatorOf(const engine::SceneObject* object) {
    return object ? object->GetComponent<engine::Animator>() : nullptr;
}

bool PremiumFeaturesEnabled() {
    const PremiumFeaturesManager* premium = PremiumFeaturesManager::instance();
    return premium && premium->enablePremiumFeatures;
}

// Gives nullptr for a missing controller and for a disabled one alike, so callers need a single
// test before offering the reward.
const DailyRewardController* ActiveDailyReward() {
    const DailyRewardController* controller = DailyRewardController::Instance();
    return controller && !controller->disable ? controller : nullptr;
}

void OpenAppAddress(const std::string& address) {
    engine::Engine::Current().app().OpenAddress(address);
}

// A screen of the game services when they are ready; otherwise only their start.
void ShowOrStartGameServices(void (platform::GameServices::*show)()) {
    platform::GameServices& services = platform::Games();
    if (services.IsInitialised())
        (services.*show)();
    else
        services.Initialise();
}

}  // namespace

void UIManager::EnableStep() {
    engine::Component::EnableStep();
    GameManager::GameStateChanged.Add(this, &UIManager::OnGameStateChanged);
    ScoreManager::ScoreUpdated.Add(this, &UIManager::OnScoreUpdated);
}

void UIManager::DisableStep() {
    engine::Component::DisableStep();
    GameManager::GameStateChanged.Remove(this, &UIManager::OnGameStateChanged);
    ScoreManager::ScoreUpdated.Remove(this, &UIManager::OnScoreUpdated);
    // WatchRewardedAd adds this one, not EnableStep. If the manager is disabled before the ad
    // reports back, no reward is shown or paid through it.
    AdDisplayer::CompleteRewardedAdToEarnCoins.Remove(this, &UIManager::OnRewardedAdCompleted);
}

// Animators are looked up once and kept. Reset must come before ShowStartUI, since it hides the
// header, title and play button that ShowStartUI then shows.
void UIManager::FirstActivation() {
    engine::Component::FirstActivation();
    if (const engine::Text* text = score.get()) scoreAnimator = AnimatorOf(&text->sceneObject());
    dailyRewardAnimator = AnimatorOf(dailyRewardBtn.get());
    Reset();
    ShowStartUI();
}

void UIManager::Reset() {
    SetShown(mainCanvas, true);
    SetShown(characterSelectionUI, false);
    SetShown(header, false);
    SetShown(title, false);
    SetShown(score, false);
    SetShown(newBestScore, false);
    SetShown(playBtn, false);
    SetShown(menuButtons, false);
    SetShown(characterBtn, false);
    SetShown(dailyRewardBtn, false);
    SetShown(watchRewardedAdBtn, false);
    // Without a premium manager this is false and the five buttons are hidden. On first activation
    // ShowStartUI then hides shareBtn again, whatever the value here.
    const bool premium = PremiumFeaturesEnabled();
    for (const auto* button :
         {&leaderboardBtn, &iapPurchaseBtn, &removeAdsBtn, &restorePurchaseBtn, &shareBtn})
        SetShown(*button, premium);
    SetShown(settingsUI, false);
    SetShown(storeUI, false);
    SetShown(shareUI, false);
}

void UIManager::ShowStartUI() {
    SetShown(header, true);
    SetShown(title, true);
    SetShown(playBtn, true);
    SetShown(restartBtn, false);
    SetShown(menuButtons, true);
    SetShown(characterBtn, true);
    SetShown(shareBtn, false);
    SetShown(settingsUI, false);
    // The reward and video buttons are offered here only while the game count is 0; with a higher
    // count they stay hidden, as Reset left them, until a game-over screen.
    if (GameManager::GameCount() == 0) {
        RefreshDailyRewardButton();
        RefreshRewardedVideoButton();
    }
}

void UIManager::ShowInGameUI() {
    SetShown(header, true);
    SetShown(title, false);
    SetShown(score, true);
    SetShown(playBtn, false);
    SetShown(menuButtons, false);
    SetShown(characterBtn, false);
    SetShown(dailyRewardBtn, false);
    SetShown(watchRewardedAdBtn, false);
}

engine::Sequence UIManager::ShowGameOverUIAfterASecond() {
    co_await engine::WaitSeconds(1.0);
    ShowGameOverUI();
}

// Builds the screen from what the managers hold after the wait, not at the moment the run ended.
// The score stays up, and the best-score mark needs a score manager that reports a new high score.
void UIManager::ShowGameOverUI() {
    const ScoreManager* scores = ScoreManager::Instance();
    SetShown(header, true);
    SetShown(title, false);
    SetShown(score, true);
    SetShown(newBestScore, scores && scores->HasNewHighScore);
    SetShown(playBtn, false);
    SetShown(restartBtn, true);
    SetShown(menuButtons, true);
    SetShown(characterBtn, true);
    SetShown(settingsUI, false);
    RefreshDailyRewardButton();
    RefreshRewardedVideoButton();
    if (PremiumFeaturesEnabled()) ShowShareUI();
}

// Only ever shows the button. Hiding it is the work of Reset and ShowInGameUI.
void UIManager::RefreshDailyRewardButton() {
    if (ActiveDailyReward()) SetShown(dailyRewardBtn, true);
}

// Sets the button both ways, so an offer that no longer holds is withdrawn. The premium flag, an
// ad manager, a rewarded ad that can be shown and watchAdToEarnCoins must all hold; the animation
// is triggered after the button is shown.
void UIManager::RefreshRewardedVideoButton() {
    const AdDisplayer* ads = AdDisplayer::Instance();
    const bool offered =
        PremiumFeaturesEnabled() && ads && ads->CanShowRewardedAd() && ads->watchAdToEarnCoins;
    SetShown(watchRewardedAdBtn, offered);
    if (offered) Trigger(AnimatorOf(watchRewardedAdBtn.get()), "activate");
}

void UIManager::OnGameStateChanged(GameState current, GameState) {
    if (current == GameState::Playing) {
        ShowInGameUI();
    } else if (current == GameState::GameOver) {
        // A second game-over report replaces the wait still pending, so the screen is built once,
        // a second after the latest report.
        if (m_gameOverShow) StopSequence(m_gameOverShow);
        m_gameOverShow = StartSequence(ShowGameOverUIAfterASecond());
    }
}

void UIManager::OnScoreUpdated(std::int32_t) {
    if (engine::Animator* animator = scoreAnimator.get()) animator->Play("NewScore");
}

// Polls rather than listens, so a change shows up by the next frame whoever made it. When a
// manager is absent its texts keep what they last held.
void UIManager::FrameStep() {
    if (const ScoreManager* scores = ScoreManager::Instance()) {
        SetText(score, scores->Score);
        SetText(bestScore, scores->HighScore);
    }
    if (const CoinManager* coins = CoinManager::Instance()) SetText(coinText, coins->Coins());
    RefreshDailyRewardText();
    // Reads the switches again each frame while the panel is open, which is how a ToggleSound or
    // ToggleMusic press reaches the buttons.
    if (IsShown(settingsUI)) RefreshSwitchButtons();
}

// Does nothing while the button is hidden, so the label and animator are driven only when they can
// be seen. A ready reward swaps the countdown for a call to grab it; otherwise the time left is
// written. The trigger is set on each such frame, not only when the state changes.
void UIManager::RefreshDailyRewardText() {
    const DailyRewardController* controller = ActiveDailyReward();
    if (!controller || !IsShown(dailyRewardBtn)) return;
    engine::Text* label = dailyRewardBtnText.get();
    if (controller->CanRewardNow()) {
        if (label) label->text = "GRAB YOUR REWARD!";
        Trigger(dailyRewardAnimator.get(), "activate");
        return;
    }
    // The cast drops fractions of a second: 59.9 seconds left counts as 59, and the last part of a
    // second as 0.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(controller->TimeUntilReward());
    if (label) economy::WriteRewardCountdown(left.count(), label->text);
    Trigger(dailyRewardAnimator.get(), "deactivate");
}

// Each on/off pair gets opposite values, so one button of a pair shows at a time. Without a sound
// manager both stay as they were.
void UIManager::RefreshSwitchButtons() {
    const SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    SetShown(soundOnBtn, !sound->IsSoundOff());
    SetShown(soundOffBtn, sound->IsSoundOff());
    SetShown(musicOnBtn, !sound->IsMusicOff());
    SetShown(musicOffBtn, sound->IsMusicOff());
}

void UIManager::StartGame() {
    if (GameManager* manager = GameManager::Instance()) manager->StartGame();
}

void UIManager::EndGame() {
    if (GameManager* manager = GameManager::Instance()) manager->GameOver();
}

void UIManager::RestartGame() {
    if (GameManager* manager = GameManager::Instance()) manager->RestartGame(0.2f);
}

void UIManager::ShowSettingsUI() {
    SetShown(settingsUI, true);
    RefreshSwitchButtons();
}

void UIManager::HideSettingsUI() {
    SetShown(settingsUI, false);
}

void UIManager::ShowStoreUI() {
    SetShown(storeUI, true);
}

void UIManager::HideStoreUI() {
    SetShown(storeUI, false);
}

void UIManager::ShowCharacterSelectionScene() {
    SetShown(mainCanvas, false);
    SetShown(characterSelectionUI, true);
}

void UIManager::CloseCharacterSelectionScene() {
    SetShown(mainCanvas, true);
    SetShown(characterSelectionUI, false);
}

// Hides the button first so that one offer gets one press; RefreshRewardedVideoButton can bring it
// back.
void UIManager::WatchRewardedAd() {
    SetShown(watchRewardedAdBtn, false);
    AdDisplayer* ads = AdDisplayer::Instance();
    if (!ads) {
        engine::log::Error("[UI] The rewarded video button '{}' finds no ad policy", sceneObject().path());
        return;
    }
    // Subscribes before the ad is started, so a completion reported during that call is still
    // heard.
    AdDisplayer::CompleteRewardedAdToEarnCoins.Add(this, &UIManager::OnRewardedAdCompleted);
    ads->ShowRewardedAdToEarnCoins();
}

// Unsubscribes first, so a later completion pays nothing until WatchRewardedAd subscribes again.
// The amount is read at completion, not when the ad was started.
void UIManager::OnRewardedAdCompleted() {
    AdDisplayer::CompleteRewardedAdToEarnCoins.Remove(this, &UIManager::OnRewardedAdCompleted);
    if (const AdDisplayer* ads = AdDisplayer::Instance()) ShowRewardUI(ads->rewardedCoins);
}

void UIManager::GrabDailyReward() {
    DailyRewardController* controller = DailyRewardController::Instance();
    // Checked again at the press, because the button also shows while the countdown is still
    // running.
    if (!controller || !controller->CanRewardNow()) return;
    // Integer division rounds the reward down to a multiple of 5: 47 becomes 45, and 4 becomes 0.
    ShowRewardUI(controller->GetRandomReward() / 5 * 5);
    // Starts the next wait once the reward is given; without it the same reward could be grabbed
    // again.
    controller->ResetNextRewardTime();
}

// Payment does not depend on the display: with rewardUI unset or carrying no RewardUIController
// the coins are still added. Calling it twice pays twice.
void UIManager::ShowRewardUI(std::int32_t amount) {
    SetShown(rewardUI, true);
    const engine::SceneObject* display = rewardUI.get();
    if (auto* gift = display ? display->GetComponent<RewardUIController>() : nullptr) gift->Reward(amount);
    // The runner's rewards are counted in its own coins: what the display counts up is what is paid.
    if (CoinManager* coins = CoinManager::Instance()) coins->AddCoins(amount);
}

// Closing is left to the gift display; the object itself is not hidden here.
void UIManager::HideRewardUI() {
    const engine::SceneObject* display = rewardUI.get();
    if (auto* gift = display ? display->GetComponent<RewardUIController>() : nullptr) gift->Close();
}

void UIManager::ShowLeaderboardUI() {
    ShowOrStartGameServices(&platform::GameServices::ShowLeaderboards);
}

void UIManager::ShowAchievementsUI() {
    ShowOrStartGameServices(&platform::GameServices::ShowAchievements);
}

void UIManager::PurchaseRemoveAds() {
    if (InAppPurchaser* broker = InAppPurchaser::Instance()) broker->Purchase(broker->removeAds);
}

void UIManager::RestorePurchase() {
    if (InAppPurchaser* broker = InAppPurchaser::Instance()) broker->RestorePurchase();
}

// The panel opens only after Prepare succeeds; otherwise it keeps its present state.
void UIManager::ShowShareUI() {
    ShareUIController* controller = shareUIController.get();
    if (!controller || !controller->Prepare()) return;
    SetShown(shareUI, true);
}

void UIManager::HideShareUI() {
    SetShown(shareUI, false);
}

void UIManager::ToggleSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->ToggleSound();
}

void UIManager::ToggleMusic() {
    if (SoundManager* sound = SoundManager::Instance()) sound->ToggleMusic();
}

void UIManager::RateApp() {
    const AppInfo* info = AppInfo::Instance();
    if (!info) return;
    // A platform other than IPhone, whatever it is, opens the PLAYSTORE_LINK address.
    const bool apple = engine::Engine::Current().app().platform() == engine::Platform::IPhone;
    OpenAppAddress(apple ? info->APPSTORE_LINK : info->PLAYSTORE_LINK);
}

void UIManager::OpenTwitterPage() {
    if (const AppInfo* info = AppInfo::Instance()) OpenAppAddress(info->TWITTER_LINK);
}

void UIManager::OpenFacebookPage() {
    if (const AppInfo* info = AppInfo::Instance()) OpenAppAddress(info->FACEBOOK_LINK);
}

void UIManager::ButtonClickSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(sound->button);
}

namespace {
// The strings are the registered names and do not follow the C++ ones: renaming a member leaves
// its string, and whatever looks it up, as before.
const auto registration =
    engine::reflect::Register<UIManager>("_Vantor::UIManager")
        .Field("mainCanvas", &UIManager::mainCanvas)
        .Field("characterSelectionUI", &UIManager::characterSelectionUI)
        .Field("header", &UIManager::header)
        .Field("title", &UIManager::title)
        .Field("score", &UIManager::score)
        .Field("bestScore", &UIManager::bestScore)
        .Field("coinText", &UIManager::coinText)
        .Field("newBestScore", &UIManager::newBestScore)
        .Field("playBtn", &UIManager::playBtn)
        .Field("restartBtn", &UIManager::restartBtn)
        .Field("characterBtn", &UIManager::characterBtn)
        .Field("menuButtons", &UIManager::menuButtons)
        .Field("dailyRewardBtn", &UIManager::dailyRewardBtn)
        .Field("dailyRewardBtnText", &UIManager::dailyRewardBtnText)
        .Field("rewardUI", &UIManager::rewardUI)
        .Field("settingsUI", &UIManager::settingsUI)
        .Field("soundOnBtn", &UIManager::soundOnBtn)
        .Field("soundOffBtn", &UIManager::soundOffBtn)
        .Field("musicOnBtn", &UIManager::musicOnBtn)
        .Field("musicOffBtn", &UIManager::musicOffBtn)
        .Field("watchRewardedAdBtn", &UIManager::watchRewardedAdBtn)
        .Field("leaderboardBtn", &UIManager::leaderboardBtn)
        .Field("achievementBtn", &UIManager::achievementBtn)
        .Field("shareBtn", &UIManager::shareBtn)
        .Field("iapPurchaseBtn", &UIManager::iapPurchaseBtn)
        .Field("removeAdsBtn", &UIManager::removeAdsBtn)
        .Field("restorePurchaseBtn", &UIManager::restorePurchaseBtn)
        .Field("storeUI", &UIManager::storeUI)
        .Field("shareUI", &UIManager::shareUI)
        .Field("shareUIController", &UIManager::shareUIController)
        .Operation("StartGame", &UIManager::StartGame)
        .Operation("EndGame", &UIManager::EndGame)
        .Operation("RestartGame", &UIManager::RestartGame)
        .Operation("ShowSettingsUI", &UIManager::ShowSettingsUI)
        .Operation("HideSettingsUI", &UIManager::HideSettingsUI)
        .Operation("ShowStoreUI", &UIManager::ShowStoreUI)
        .Operation("HideStoreUI", &UIManager::HideStoreUI)
        .Operation("ShowCharacterSelectionScene", &UIManager::ShowCharacterSelectionScene)
        .Operation("CloseCharacterSelectionScene", &UIManager::CloseCharacterSelectionScene)
        .Operation("WatchRewardedAd", &UIManager::WatchRewardedAd)
        .Operation("GrabDailyReward", &UIManager::GrabDailyReward)
        .Operation("ShowRewardUI", &UIManager::ShowRewardUI)
        .Operation("HideRewardUI", &UIManager::HideRewardUI)
        .Operation("ShowLeaderboardUI", &UIManager::ShowLeaderboardUI)
        .Operation("ShowAchievementsUI", &UIManager::ShowAchievementsUI)
        .Operation("PurchaseRemoveAds", &UIManager::PurchaseRemoveAds)
        .Operation("RestorePurchase", &UIManager::RestorePurchase)
        .Operation("ShowShareUI", &UIManager::ShowShareUI)
        .Operation("HideShareUI", &UIManager::HideShareUI)
        .Operation("ToggleSound", &UIManager::ToggleSound)
        .Operation("ToggleMusic", &UIManager::ToggleMusic)
        .Operation("RateApp", &UIManager::RateApp)
        .Operation("OpenTwitterPage", &UIManager::OpenTwitterPage)
        .Operation("OpenFacebookPage", &UIManager::OpenFacebookPage)
        .Operation("ButtonClickSound", &UIManager::ButtonClickSound);
}  // namespace

}  // namespace _Vantor
