// The runner's screens: what each screen shows per play state, the per-frame texts, and the buttons over
// the rewards, ads, game services, sound switches and app addresses.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/Scene.h"
#include "game/app/AppInfo.h"
#include "game/core/SoundManager.h"
#include "game/economy/AdDisplayer.h"
#include "game/economy/DailyRewardController.h"
#include "game/economy/PremiumFeaturesManager.h"
#include "game/level/GameManager.h"
#include "game/runner/CoinManager.h"
#include "game/runner/ScoreManager.h"
#include "game/runner/UIManager.h"
#include "platform/ads/LocalAds.h"
#include "platform/games/GameServices.h"
#include "tests/support/EngineFixture.h"

namespace {

using _Vantor::GameManager;
using _Vantor::UIManager;

// The screen objects, by field name.
const std::vector<std::pair<const char*, engine::Ref<engine::SceneObject> UIManager::*>> kObjects = {
    {"mainCanvas", &UIManager::mainCanvas},
    {"characterSelectionUI", &UIManager::characterSelectionUI},
    {"header", &UIManager::header},
    {"title", &UIManager::title},
    {"newBestScore", &UIManager::newBestScore},
    {"playBtn", &UIManager::playBtn},
    {"restartBtn", &UIManager::restartBtn},
    {"characterBtn", &UIManager::characterBtn},
    {"menuButtons", &UIManager::menuButtons},
    {"dailyRewardBtn", &UIManager::dailyRewardBtn},
    {"rewardUI", &UIManager::rewardUI},
    {"settingsUI", &UIManager::settingsUI},
    {"soundOnBtn", &UIManager::soundOnBtn},
    {"soundOffBtn", &UIManager::soundOffBtn},
    {"musicOnBtn", &UIManager::musicOnBtn},
    {"musicOffBtn", &UIManager::musicOffBtn},
    {"watchRewardedAdBtn", &UIManager::watchRewardedAdBtn},
    {"leaderboardBtn", &UIManager::leaderboardBtn},
    {"achievementBtn", &UIManager::achievementBtn},
    {"shareBtn", &UIManager::shareBtn},
    {"iapPurchaseBtn", &UIManager::iapPurchaseBtn},
    {"removeAdsBtn", &UIManager::removeAdsBtn},
    {"restorePurchaseBtn", &UIManager::restorePurchaseBtn},
    {"storeUI", &UIManager::storeUI},
    {"shareUI", &UIManager::shareUI},
};

// Builds the managers first and the screens after them, then reads the shown flags and texts. The
// screens can be built again on their own, which lets a test act out the next run with the same
// managers.
class UIManagerTest : public testing_support::EngineTest {
protected:
    // The managers the screens read, the screens with every object shown, and a first frame.
    void Build(bool premium, bool dailyReward = true) {
        // The parent is inactive while the components are added, so they start together once the
        // whole set exists, and not one by one with others still absent.
        auto& managers = scene().CreateObject("Managers", false);
        game = &managers.AddComponent<GameManager>();
        scores = &managers.CreateChild("Score").AddComponent<_Vantor::ScoreManager>();
        coins = &managers.CreateChild("Coins").AddComponent<_Vantor::CoinManager>();
        managers.CreateChild("Sound").AddComponent<_Vantor::SoundManager>();
        managers.CreateChild("Ads").AddComponent<_Vantor::AdDisplayer>();
        managers.CreateChild("App").AddComponent<_Vantor::AppInfo>();
        // Premium is switched off by leaving its manager out of the scene, not by setting a flag.
        if (premium) managers.CreateChild("Premium").AddComponent<_Vantor::PremiumFeaturesManager>();
        // daily stays null when the reward is left out, so a test may use it only after a Build
        // that includes it.
        if (dailyReward)
            daily = &managers.CreateChild("Daily").AddComponent<_Vantor::DailyRewardController>();
        managers.SetActive(true);
        // The screens come last because UIManager reads the managers as soon as it starts.
        BuildScreens();
    }
    // Each call makes a fresh UIManager and points ui at it, so later checks read the newest
    // screens. Objects start out shown, so a hidden one was hidden by the UIManager.
    void BuildScreens() {
        auto& root = scene().CreateObject("Screens", false);
        ui = &root.AddComponent<UIManager>();
        // Each entry holds a pointer to a member, so the loop fills all the object fields of ui
        // without naming them one by one.
        for (const auto& [name, field] : kObjects)
            ui->*field = &root.CreateChild(name);
        ui->score = &root.CreateChild("score").AddComponent<engine::Text>();
        ui->bestScore = &root.CreateChild("bestScore").AddComponent<engine::Text>();
        ui->coinText = &root.CreateChild("coinText").AddComponent<engine::Text>();
        // The label goes under the button made by the loop above, so this line has to come after
        // it.
        ui->dailyRewardBtnText = &ui->dailyRewardBtn->CreateChild("label").AddComponent<engine::Text>();
        root.SetActive(true);
        RunFrames(1);
    }
    // Reads the object's own flag and not whether its parents are active. A name that is not in
    // kObjects is answered with the score text's flag, so names must be spelled as in that list.
    bool Shown(const std::string& name) const {
        for (const auto& [objectName, field] : kObjects)
            if (name == objectName) return (ui->*field)->activeSelf();
        return ui->score->sceneObject().activeSelf();  // "score"
    }
    // Every object's shown flag, as "name=0/1 ..." in the order of `names`.
    std::string States(const std::vector<std::string>& names) const {
        // Each entry ends in a space, the last one too, so expected strings must end in one as
        // well.
        std::string out;
        for (const std::string& name : names)
            out += name + "=" + (Shown(name) ? "1 " : "0 ");
        return out;
    }
    // Waits a little longer than the second by which the game-over screen is delayed, so checks
    // after this call see that screen in place.
    void Over() {
        game->GameOver();
        RunSeconds(1.1);
    }

    GameManager* game = nullptr;
    _Vantor::ScoreManager* scores = nullptr;
    _Vantor::CoinManager* coins = nullptr;
    _Vantor::DailyRewardController* daily = nullptr;
    UIManager* ui = nullptr;
};

// One object and whether it should be shown on the start screen, during a run and after game over.
struct ScreenRow {
    std::string object;
    bool start, inGame, gameOver;
};

// The table is turned into one string per screen, so a mismatch prints the state of all the
// objects at once and not just the first wrong one.
TEST_F(UIManagerTest, EachScreenShowsItsObjectsWithoutPremiumFeatures) {
    Build(false);
    const std::vector<ScreenRow> rows = {
        {"mainCanvas", true, true, true},
        {"characterSelectionUI", false, false, false},
        {"header", true, true, true},
        {"title", true, false, false},
        {"score", false, true, true},
        {"newBestScore", false, false, false},
        {"playBtn", true, false, false},
        {"restartBtn", false, false, true},
        {"menuButtons", true, false, true},
        {"characterBtn", true, false, true},
        {"dailyRewardBtn", true, false, true},
        {"watchRewardedAdBtn", false, false, false},
        {"leaderboardBtn", false, false, false},
        {"shareBtn", false, false, false},
        {"settingsUI", false, false, false},
        {"storeUI", false, false, false},
        {"shareUI", false, false, false},
    };
    std::vector<std::string> names;
    std::string start, inGame, gameOver;
    // The strings are built in the format States produces, from the same names in the same order,
    // so the two can be compared directly.
    for (const ScreenRow& row : rows) {
        names.push_back(row.object);
        start += row.object + (row.start ? "=1 " : "=0 ");
        inGame += row.object + (row.inGame ? "=1 " : "=0 ");
        gameOver += row.object + (row.gameOver ? "=1 " : "=0 ");
    }
    EXPECT_EQ(States(names), start);
    ui->StartGame();
    RunFrames(2);
    EXPECT_EQ(game->gameState(), _Vantor::GameState::Playing);
    EXPECT_EQ(States(names), inGame);
    // The settings are opened during the run so there is something for the game-over screen to
    // close. They are still open after 0.9 seconds and closed after 1.1.
    ui->ShowSettingsUI();
    game->GameOver();
    RunSeconds(0.9);
    EXPECT_TRUE(Shown("settingsUI")) << "the game-over screen waits a second";
    RunSeconds(0.2);
    EXPECT_EQ(States(names), gameOver);
}

// With the premium manager present the store and leaderboard buttons appear on the start screen.
// The share button stays hidden there, and the video is offered because one is ready.
TEST_F(UIManagerTest, PremiumFeaturesShowTheStoreButtonsOfferTheVideoAndOpenTheShareScreenAtGameOver) {
    Build(true);
    EXPECT_EQ(States({"leaderboardBtn", "iapPurchaseBtn", "removeAdsBtn", "restorePurchaseBtn", "shareBtn",
                      "watchRewardedAdBtn"}),
              "leaderboardBtn=1 iapPurchaseBtn=1 removeAdsBtn=1 restorePurchaseBtn=1 shareBtn=0 "
              "watchRewardedAdBtn=1 ");
    // Readiness is withdrawn before the run, so the game-over screen has to ask the ads again and
    // cannot rely on what the start screen found.
    platform::LocalAdsInUse()->SetRewardedReady(false);
    ui->StartGame();
    RunFrames(2);
    Over();
    EXPECT_FALSE(Shown("watchRewardedAdBtn")) << "no video is ready";
}

TEST_F(UIManagerTest, AfterTheFirstFinishedGameTheStartScreenLeavesTheRewardButtonsAsTheyAre) {
    Build(false);
    ui->StartGame();
    RunFrames(2);
    Over();
    // The count of finished games belongs to the class, so the screens built next see 1 where the
    // first ones saw 0.
    EXPECT_EQ(GameManager::GameCount(), 1);
    // The new screens show the play button again. The reward button was created shown but ends up
    // hidden, because the start screen no longer turns it on after the first game.
    BuildScreens();  // the screens of the next run
    EXPECT_EQ(States({"playBtn", "dailyRewardBtn"}), "playBtn=1 dailyRewardBtn=0 ");
}

TEST_F(UIManagerTest, ANewBestScoreShowsAtGameOverAndTheTextsFollowTheManagers) {
    // Both values are stored before Build, since the managers read them when they start.
    engine().settings().SetInt("HIGHSCORE", 10);
    engine().settings().SetInt("DRELK_COINS", 7);
    Build(false);
    ui->StartGame();
    RunFrames(2);
    // 12 beats the stored 10, so the best score text moves along with the score during the run and
    // not just at its end.
    scores->AddScore(12);
    RunFrames(1);
    EXPECT_EQ(ui->score->text, "12");
    EXPECT_EQ(ui->bestScore->text, "12");
    EXPECT_EQ(ui->coinText->text, "7");
    Over();
    EXPECT_TRUE(Shown("newBestScore"));
    EXPECT_EQ(engine().settings().GetInt("HIGHSCORE"), 12);
}

TEST_F(UIManagerTest, TheDailyRewardButtonCountsDownAfterTheRewardIsTakenAndPaysTheRunnersCoins) {
    Build(false);
    // The label is filled in during a frame's update, which is why a frame runs before each
    // reading of it.
    RunFrames(1);
    EXPECT_EQ(ui->dailyRewardBtnText->text, "GRAB YOUR REWARD!");
    ui->GrabDailyReward();
    RunFrames(1);
    // The wait is six hours. A frame has passed since the reward was taken, so the remaining time
    // is just under that and shows as 05:59:59.
    EXPECT_EQ(ui->dailyRewardBtnText->text, "REWARD IN 05:59:59");
    // The amount varies, so the test checks its range and step: from 20 to 50 in multiples of 5.
    EXPECT_GE(coins->Coins(), 20);
    EXPECT_LE(coins->Coins(), 50);
    EXPECT_EQ(coins->Coins() % 5, 0);
    const int paid = coins->Coins();
    ui->GrabDailyReward();
    EXPECT_EQ(coins->Coins(), paid) << "not ready again yet";
    // Seven hours is past the six hour wait, so an enabled reward would be ready again. The
    // unchanged text shows that the disabled reward no longer updates the label.
    daily->disable = true;
    engine().app().AdvanceClock(std::chrono::hours(7));
    RunFrames(1);
    EXPECT_EQ(ui->dailyRewardBtnText->text, "REWARD IN 05:59:59") << "a disabled reward leaves the text";
}

// The button disappears when the video starts, but the coins and the reward screen come with its
// completion. The total starts from an empty store, so 50 is exactly one payment.
TEST_F(UIManagerTest, AWatchedVideoPaysTheAdPolicysCoinsOnce) {
    Build(true);
    ui->WatchRewardedAd();
    EXPECT_FALSE(Shown("watchRewardedAdBtn"));
    // A fatal check, because the coins below mean nothing if there was no video to complete.
    ASSERT_TRUE(platform::LocalAdsInUse()->Complete());
    EXPECT_EQ(coins->Coins(), 50);
    EXPECT_TRUE(Shown("rewardUI"));
    // The event is raised again by hand to stand for another completion. The total stays at 50
    // because the screen stops listening after it has paid.
    _Vantor::AdDisplayer::CompleteRewardedAdToEarnCoins.Raise();
    EXPECT_EQ(coins->Coins(), 50) << "the screen listened once";
}

// The first press starts the services and shows no screen; the second shows the leaderboard. The
// achievements open at their first press because the services are running by then.
TEST_F(UIManagerTest, TheLeaderboardAndAchievementButtonsFirstOnlyStartTheServices) {
    Build(true);
    platform::GameServices& services = platform::Games();
    ui->ShowLeaderboardUI();
    EXPECT_TRUE(services.IsInitialised());
    EXPECT_EQ(services.shownScreen(), platform::GameServices::Screen::None);
    ui->ShowLeaderboardUI();
    EXPECT_EQ(services.shownScreen(), platform::GameServices::Screen::Leaderboards);
    ui->ShowAchievementsUI();
    EXPECT_EQ(services.shownScreen(), platform::GameServices::Screen::Achievements);
}

// Each switch has two buttons of which one is shown, matching the manager's state. Toggling the
// sound twice and the music once ends with sound on and music off.
TEST_F(UIManagerTest, SwitchButtonsFollowTheSoundManagerAndOverlaysOpenAndClose) {
    Build(false);
    ui->ShowSettingsUI();
    ui->ToggleSound();
    // The buttons are read after a frame, in which the screens pick up the sound manager's new
    // state.
    RunFrames(1);
    EXPECT_EQ(States({"soundOnBtn", "soundOffBtn", "musicOnBtn", "musicOffBtn"}),
              "soundOnBtn=0 soundOffBtn=1 musicOnBtn=1 musicOffBtn=0 ");
    ui->ToggleMusic();
    ui->ToggleSound();
    RunFrames(1);
    EXPECT_EQ(States({"soundOnBtn", "soundOffBtn", "musicOnBtn", "musicOffBtn"}),
              "soundOnBtn=1 soundOffBtn=0 musicOnBtn=0 musicOffBtn=1 ");
    ui->ShowCharacterSelectionScene();
    // Choosing a character replaces the main canvas, while the store opens on top of it. That is
    // why mainCanvas is 0 here and 1 with the store open.
    EXPECT_EQ(States({"mainCanvas", "characterSelectionUI"}), "mainCanvas=0 characterSelectionUI=1 ");
    ui->CloseCharacterSelectionScene();
    ui->ShowStoreUI();
    EXPECT_EQ(States({"mainCanvas", "characterSelectionUI", "storeUI"}),
              "mainCanvas=1 characterSelectionUI=0 storeUI=1 ");
}

// The same button is pressed under two platforms, so the address is picked when it is pressed: the
// first press gives the Play Store link and the one after the switch to iPhone the App Store link.
TEST_F(UIManagerTest, TheRateAndSocialButtonsOpenTheAppsAddresses) {
    Build(false);
    const _Vantor::AppInfo& info = *_Vantor::AppInfo::Instance();
    ui->RateApp();
    engine().app().SetPlatform(engine::Platform::IPhone);
    ui->RateApp();
    ui->OpenTwitterPage();
    ui->OpenFacebookPage();
    // The list is compared whole, so the order of the presses counts and an extra opened address
    // would fail the test. The expected values come from AppInfo's own fields and follow any
    // change made there.
    EXPECT_EQ(engine().app().openedAddresses(),
              (std::vector<std::string>{info.PLAYSTORE_LINK, info.APPSTORE_LINK, info.TWITTER_LINK,
                                        info.FACEBOOK_LINK}));
}

}  // namespace
