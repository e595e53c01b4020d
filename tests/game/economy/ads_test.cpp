// Rewarded videos, the ad policy of the play runs, the level-complete reward and the review prompt.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "game/economy/AdDisplayer.h"
#include "game/economy/CompleteLevelReward.h"
#include "game/economy/RatingRequester.h"
#include "game/economy/RewardVideoButton.h"
#include "platform/ads/InAppReview.h"
#include "platform/ads/LocalAds.h"
#include "tests/game/level/ProfileFixture.h"

namespace {

using _Vantor::GameState;

// The tests play the ad service's part by hand: an object asks for a video, an interstitial or a
// prompt, the test completes or fails it, and then the wallet, the list of ads shown or the prompt
// count is read. Finished games are imitated by raising the static GameStateChanged event, so the
// ad policy and the rating requester are created and run for one frame before any game ends. Coins
// start at zero so that the sums can be exact.
class AdsTest : public testing_support::ProfileTest {
protected:
    AdsTest() { profile().SetCoinsCurrency(0); }
    platform::LocalAds& ads() { return *platform::LocalAdsInUse(); }
    // Raises both state changes of one round, new state first, without running a frame. Whatever
    // follows after a delay needs RunFrames or RunSeconds from the caller.
    static void FinishGame() {
        _Vantor::GameManager::GameStateChanged.Raise(GameState::Playing, GameState::Prepare);
        _Vantor::GameManager::GameStateChanged.Raise(GameState::GameOver, GameState::Playing);
    }
};

class RewardVideoTest : public AdsTest {
protected:
    RewardVideoTest() {
        button = &scene().CreateObject("VideoButton").AddComponent<RewardVideoButton>();
        button->rewardCoins = 40;
        button->callback.AddHandler(this, [this] { ++callbacks; });
    }
    RewardVideoButton* button = nullptr;
    int callbacks = 0;
};

TEST_F(RewardVideoTest, ACompletedVideoPaysOnceAndRaisesTheCallback) {
    button->WatchRewardAd();
    EXPECT_TRUE(ads().playingRewardedAd());
    // Starting the video must not pay; the coins belong to its completion.
    EXPECT_EQ(profile().coinsCurrency(), 0);
    ads().Complete();
    EXPECT_EQ(profile().coinsCurrency(), 40);
    EXPECT_EQ(callbacks, 1);
    // Another ad is made ready before the second watch, and its completion takes the wallet from
    // 40 to 80.
    ads().SetRewardedReady(true);
    button->WatchRewardAd();
    ads().Complete();
    EXPECT_EQ(profile().coinsCurrency(), 80);
}

TEST_F(RewardVideoTest, PressingAgainBeforeTheVideoEndsDoesNotPayTwice) {
    button->WatchRewardAd();
    // Both presses fall within one video, so its single completion pays 40, not 80.
    button->WatchRewardAd();
    ads().Complete();
    EXPECT_EQ(profile().coinsCurrency(), 40);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(RewardVideoTest, NoReadyAdOrASkippedVideoPaysNothing) {
    ads().SetRewardedReady(false);
    EXPECT_FALSE(button->CanShowRewardedAd());
    button->WatchRewardAd();
    EXPECT_FALSE(ads().playingRewardedAd());
    ads().SetRewardedReady(true);
    button->WatchRewardAd();
    ads().Fail();
    EXPECT_EQ(profile().coinsCurrency(), 0);
    EXPECT_TRUE(button->awaitingVideo());  // the next completed video still pays this request
    // The failed request and this one together still earn a single payment of 40.
    button->WatchRewardAd();
    EXPECT_TRUE(ads().playingRewardedAd());
    ads().Complete();
    EXPECT_EQ(profile().coinsCurrency(), 40);
}

TEST_F(RewardVideoTest, SpinsAfterVideoGoToTheSpinWallet) {
    const int spins = profile().spinCurrency();
    // The amount in rewardCoins also serves as the number of spins. The starting balance is read
    // first because the fixture only resets coins.
    button->GiveSpinAfterVideo();
    EXPECT_EQ(profile().spinCurrency(), spins + 40);
}

class AdPolicyTest : public AdsTest {
protected:
    AdPolicyTest() {
        // The counter is static and outlives each test, so without this reset the third game would
        // fall at a different place depending on what ran before.
        _Vantor::AdDisplayer::gameCount = 0;
        policy = &scene().CreateObject("Ads").AddComponent<_Vantor::AdDisplayer>();
        RunFrames(1);
    }
    _Vantor::AdDisplayer* policy = nullptr;
};

TEST_F(AdPolicyTest, EveryThirdFinishedGameShowsAnInterstitialTwoSecondsLater) {
    std::vector<std::size_t> shown;
    for (int game = 1; game <= 6; ++game) {
        FinishGame();
        // The two waits bracket the delay: nothing new at 1.9 seconds, the interstitial by 2.1.
        // Games 3 and 6 show one, giving totals 0, 0, 1, 1, 1, 2.
        RunSeconds(1.9);
        const std::size_t early = ads().interstitialsShown().size();
        RunSeconds(0.2);
        shown.push_back(ads().interstitialsShown().size());
        if (game % 3 == 0) {
            EXPECT_EQ(early + 1, shown.back()) << game;
        }
    }
    EXPECT_EQ(shown, (std::vector<std::size_t>{0, 0, 1, 1, 1, 2}));
    EXPECT_EQ(ads().interstitialsShown().front(), "LocalAds/Default");
}

TEST_F(AdPolicyTest, WithoutAReadyInterstitialTheFallbackNetworkIsAsked) {
    ads().SetInterstitialReady(false);
    // No time passes between these games, so the wait below covers the delay started by the third.
    for (int game = 0; game < 3; ++game)
        FinishGame();
    RunSeconds(2.1);
    EXPECT_EQ(ads().interstitialsShown(), (std::vector<std::string>{"FallbackNetwork/Default"}));
}

TEST_F(AdPolicyTest, TheBannerShowsWhilePlayingAndNothingShowsOnceAdsAreRemoved) {
    _Vantor::GameManager::GameStateChanged.Raise(GameState::Playing, GameState::Prepare);
    EXPECT_TRUE(ads().bannerShown());
    EXPECT_EQ(ads().bannerPosition(), platform::BannerAdPosition::Bottom);
    _Vantor::GameManager::GameStateChanged.Raise(GameState::GameOver, GameState::Playing);
    EXPECT_FALSE(ads().bannerShown());

    ads().RemoveAds();
    // Six games would normally bring two interstitials. The count stays at 1, from the round
    // played before the removal, because later games are no longer counted.
    for (int game = 0; game < 6; ++game)
        FinishGame();
    RunSeconds(3);
    EXPECT_FALSE(ads().bannerShown());
    EXPECT_TRUE(ads().interstitialsShown().empty());
    EXPECT_EQ(_Vantor::AdDisplayer::gameCount, 1);
}

TEST_F(AdPolicyTest, TheEarnCoinsVideoAnnouncesItsCompletionOnce) {
    int completions = 0;
    // The event is static and the handler refers to a local counter, so it has to be removed
    // before the test returns.
    _Vantor::AdDisplayer::CompleteRewardedAdToEarnCoins.Add(this, [&completions] { ++completions; });
    policy->ShowRewardedAdToEarnCoins();
    ads().Complete();
    ads().SetRewardedReady(true);
    // A video watched for another purpose completes too, yet must not raise the earn-coins event.
    policy->ShowRewardedAdToRecoverLostGame();
    ads().Complete();
    _Vantor::AdDisplayer::CompleteRewardedAdToEarnCoins.Remove(this);
    EXPECT_EQ(completions, 1);
}

class LevelRewardTest : public AdsTest {
protected:
    // Labels and the hidden pop-up are wired before the first frame runs, so the panel's start-up
    // code finds them in place.
    TowerDefense::UI::CompleteLevelReward& OpenPanel() {
        engine::SceneObject& panel = scene().CreateObject("RewardPanel");
        auto& rewards = panel.AddComponent<TowerDefense::UI::CompleteLevelReward>();
        rewards.rewardText = &scene().CreateObject("Reward").AddComponent<engine::Text>();
        rewards.bonusText = &scene().CreateObject("Bonus").AddComponent<engine::Text>();
        rewards.RewardPopUp = &scene().CreateObject("PopUp", false);
        RunFrames(1);
        return rewards;
    }
};

TEST_F(LevelRewardTest, RollsStayOnTheirHundreds) {
    auto& rewards = OpenPanel();
    // The amounts are rolled at random, so many rolls are checked against their bounds and steps
    // instead of one against a fixed value.
    for (int n = 0; n < 200; ++n) {
        rewards.CalculatedReward();
        EXPECT_EQ(rewards.reward % 100, 0);
        EXPECT_GE(rewards.reward, 100);
        EXPECT_LE(rewards.reward, 1900);
        EXPECT_TRUE(rewards.rewardBonus == 100 || rewards.rewardBonus == 200);
    }
}

TEST_F(LevelRewardTest, ARewardOf700CountsUpAndTheDoubleClaimPaysOnce) {
    auto& rewards = OpenPanel();
    // Fixed amounts replace the rolled ones so that the texts and sums below are exact.
    rewards.reward = 700;
    rewards.rewardBonus = 200;
    rewards.DisplayRewards();
    // The counter gains one per frame and is already at 1 before the first of these, hence 1 + 350
    // = 351. After 750 frames it has stopped at 700 instead of running past it.
    RunFrames(350);
    EXPECT_EQ(rewards.rewardText->text, "351");
    RunFrames(400);
    EXPECT_EQ(rewards.rewardText->text, "700");
    EXPECT_EQ(rewards.bonusText->text, "200");

    // Both parts double: 2 * 700 + 2 * 200 = 1800.
    rewards.ClaimDoubleReward();
    EXPECT_EQ(profile().coinsCurrency(), 1400 + 400);
    EXPECT_EQ(rewards.rewardText->text, "1400");
    EXPECT_EQ(rewards.bonusText->text, "400");
    EXPECT_TRUE(rewards.RewardPopUp->activeSelf());
    // Once claimed, neither kind of claim may pay again.
    rewards.ClaimReward();
    rewards.ClaimDoubleReward();
    EXPECT_EQ(profile().coinsCurrency(), 1800);

    // A new roll opens a new claim, which pays reward and bonus once on top of the 1800.
    rewards.CalculatedReward();
    rewards.ClaimReward();
    EXPECT_EQ(profile().coinsCurrency(), 1800 + rewards.reward + rewards.rewardBonus);
}

class ReviewTest : public AdsTest {
protected:
    ReviewTest() {
        scene().CreateObject("Reviews").AddComponent<Reviews>();
        requester = &scene().CreateObject("Rating").AddComponent<_Vantor::RatingRequester>();
        RunFrames(1);
    }
    // Returns the prompts shown so far in total, not just those from these games. The short run
    // after each game lets a request go through.
    int PlayGames(int count) {
        for (int game = 0; game < count; ++game) {
            FinishGame();
            RunSeconds(0.2);
        }
        return platform::ReviewService().promptsShown();
    }
    _Vantor::RatingRequester* requester = nullptr;
};

TEST_F(ReviewTest, GameBasedRequestsComeAfterTheSecondGameAndThenEveryTenth) {
    EXPECT_FALSE(engine().settings().GetString("DRELK_INSTALL_TIMESTAMP").empty());
    // The first prompt comes with game 2, which is stored as the last request. Games 3 to 11 bring
    // none, and game 12, ten after the stored one, brings the second.
    EXPECT_EQ(PlayGames(1), 0);
    EXPECT_EQ(PlayGames(1), 1);
    EXPECT_EQ(engine().settings().GetInt("DRELK_LAST_REQUEST_GAMES_PLAYED"), 2);
    EXPECT_EQ(PlayGames(9), 1);
    EXPECT_EQ(PlayGames(1), 2);
}

TEST_F(ReviewTest, AFailedRequestShowsNoPromptButStillCounts) {
    PlayGames(1);
    // The second game's request fails, but its number is stored all the same, so the wait for the
    // next one starts from there.
    platform::ReviewService().FailNextRequest();
    EXPECT_EQ(PlayGames(1), 0);
    EXPECT_EQ(engine().settings().GetInt("DRELK_LAST_REQUEST_GAMES_PLAYED"), 2);
}

TEST_F(ReviewTest, TimeBasedRequestsWaitForTheDaysSinceInstallAndSinceTheLastRequest) {
    requester->requestMode = _Vantor::RequestMode::TimeBased;
    EXPECT_FALSE(requester->CanRequestNow());
    engine().app().AdvanceClock(std::chrono::days(14));
    EXPECT_TRUE(requester->CanRequestNow());
    EXPECT_EQ(PlayGames(1), 1);
    // The install date is now far enough back, so this refusal comes from the date of the last
    // request alone.
    EXPECT_FALSE(requester->CanRequestNow());
    engine().app().AdvanceClock(std::chrono::days(14));
    EXPECT_TRUE(requester->CanRequestNow());
}

}  // namespace
