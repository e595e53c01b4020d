#pragma once
// The runner's screens: the start screen, the in-game score and the game-over screen shown a second after
// a run ends, with the daily-reward, rewarded-video, settings, store, share, leaderboard and achievement
// controls around them. Runs start, end and restart through the game-state manager.
#include <cstdint>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/loop/Sequence.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"

namespace _Vantor {

class ShareUIController;

class UIManager : public engine::Component {
public:
    engine::Ref<engine::SceneObject> mainCanvas;
    engine::Ref<engine::SceneObject> characterSelectionUI;
    engine::Ref<engine::SceneObject> header;
    engine::Ref<engine::SceneObject> title;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Text> bestScore;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::SceneObject> newBestScore;
    engine::Ref<engine::SceneObject> playBtn;
    engine::Ref<engine::SceneObject> restartBtn;
    engine::Ref<engine::SceneObject> characterBtn;
    engine::Ref<engine::SceneObject> menuButtons;
    engine::Ref<engine::SceneObject> dailyRewardBtn;
    engine::Ref<engine::Text> dailyRewardBtnText;
    // Carries the gift display that counts a reward up.
    engine::Ref<engine::SceneObject> rewardUI;
    engine::Ref<engine::SceneObject> settingsUI;
    engine::Ref<engine::SceneObject> soundOnBtn;
    engine::Ref<engine::SceneObject> soundOffBtn;
    engine::Ref<engine::SceneObject> musicOnBtn;
    engine::Ref<engine::SceneObject> musicOffBtn;
    engine::Ref<engine::SceneObject> watchRewardedAdBtn;
    engine::Ref<engine::SceneObject> leaderboardBtn;
    engine::Ref<engine::SceneObject> achievementBtn;
    engine::Ref<engine::SceneObject> shareBtn;
    engine::Ref<engine::SceneObject> iapPurchaseBtn;
    engine::Ref<engine::SceneObject> removeAdsBtn;
    engine::Ref<engine::SceneObject> restorePurchaseBtn;
    engine::Ref<engine::SceneObject> storeUI;
    engine::Ref<engine::SceneObject> shareUI;
    engine::Ref<ShareUIController> shareUIController;

    void StartGame();
    void EndGame();
    void RestartGame();
    void ShowSettingsUI();
    void HideSettingsUI();
    void ShowStoreUI();
    void HideStoreUI();
    void ShowCharacterSelectionScene();
    void CloseCharacterSelectionScene();
    void WatchRewardedAd();
    void GrabDailyReward();
    // Shows the gift display counting `amount` up, and pays `amount` into the runner's coins.
    void ShowRewardUI(std::int32_t amount);
    void HideRewardUI();
    // Each starts the game services when they are not ready yet; a later press shows the screen.
    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    void PurchaseRemoveAds();
    void RestorePurchase();
    void ShowShareUI();
    void HideShareUI();
    void ToggleSound();
    void ToggleMusic();
    void RateApp();
    void OpenTwitterPage();
    void OpenFacebookPage();
    void ButtonClickSound();

    // Every object of the screens back at its first state.
    void Reset();

protected:
    void EnableStep() override;
    void DisableStep() override;
    void FirstActivation() override;
    void FrameStep() override;

private:
    void ShowStartUI();
    void ShowInGameUI();
    engine::Sequence ShowGameOverUIAfterASecond();
    void ShowGameOverUI();
    void RefreshDailyRewardButton();
    void RefreshRewardedVideoButton();
    void RefreshDailyRewardText();
    void RefreshSwitchButtons();
    void OnGameStateChanged(GameState current, GameState previous);
    void OnScoreUpdated(std::int32_t newScore);
    void OnRewardedAdCompleted();

    engine::Ref<engine::Animator> scoreAnimator;
    engine::Ref<engine::Animator> dailyRewardAnimator;
    engine::SequenceHandle m_gameOverShow;
};

}  // namespace _Vantor
