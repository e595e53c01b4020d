// The daily reward (button, timer, gift box), the welcome-back gift and the daily-rewards package claims.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "engine/base/Random.h"
#include "game/economy/DailyRewardController.h"
#include "game/economy/IntegrationRewards.h"
#include "game/economy/RewardUIController.h"
#include "game/economy/WelcomeBackRewards.h"
#include "game/economy/drelkReward.h"
#include "platform/rewards/DailyRewards.h"
#include "tests/game/economy/MenuFixture.h"

namespace {

using namespace std::chrono;

// The fixture builds a menu scene with a reward controller, a button that switches between a
// "full" text and a countdown text, and the gift display that the button opens. The tests press
// the button by calling GrabDailyReward and then move the clock or run frames to see the result.
class DailyRewardTest : public testing_support::MenuTest {
protected:
    void SetUp() override {
        // The clock is fixed before the menu loads, so components created in the scene already
        // read this time and the countdown texts come out the same on every run.
        engine().app().SetNow(sys_days{year{2026} / December / 23} + hours(9));
        LoadMenu([this](engine::Scene& s, engine::SceneObject& root) {
            controller = &s.CreateObject("DailyReward").AddComponent<_Vantor::DailyRewardController>();
            const auto child = [&s](const char* name, engine::SceneObject& parent,
                                    bool active = true) -> auto& {
                engine::SceneObject& object = s.CreateObject(name, active);
                object.SetParent(&parent, false);
                return object;
            };
            engine::SceneObject& buttonObject = child("DailyButton", root);
            button = &buttonObject.AddComponent<drelkReward>();
            button->dailyRewardBtn = &buttonObject;
            button->dailyRewardBtnFullText = &child("Full", buttonObject).AddComponent<engine::Text>();
            button->dailyRewardBtnTimeText = &child("Time", buttonObject).AddComponent<engine::Text>();
            button->mainMenu = menu;
            // The display starts hidden, so its being active later is the work of a button press.
            // HideRewardUI is expected to return it to this state.
            engine::SceneObject& display = child("GiftDisplay", root, false);
            gift = &display.AddComponent<_Vantor::RewardUIController>();
            gift->animatedGiftBox = &child("Box", display);
            gift->congratsText = &child("Congrats", display);
            gift->sunburst = &child("Sunburst", display);
            // The reward part starts hidden while the box is visible. During the show the two swap
            // places, which the roll test checks.
            gift->reward = &child("Reward", display, false);
            gift->rewardText = &child("Count", *gift->reward).AddComponent<engine::Text>();
            gift->mainMenu = menu;
            button->rewardUI = &display;
        });
        // Starting from zero lets the tests read the spin balance as the number of rewards paid so
        // far, because one reward adds one spin.
        profile().SetSpinCurrency(0);
    }
    // Both accessors go through button, so they may be used only after SetUp has filled it in.
    engine::Text& full() { return *button->dailyRewardBtnFullText; }
    engine::Text& time() { return *button->dailyRewardBtnTimeText; }

    _Vantor::DailyRewardController* controller = nullptr;
    drelkReward* button = nullptr;
    _Vantor::RewardUIController* gift = nullptr;
};

TEST_F(DailyRewardTest, OnTheFirstRunTheButtonIsFullAndTakingItStartsTheCountdown) {
    EXPECT_EQ(full().text, "FULL!");
    EXPECT_TRUE(full().sceneObject().activeSelf());
    EXPECT_FALSE(time().sceneObject().activeSelf());

    button->GrabDailyReward();
    // The default interval of six hours counts from the press itself, not from the end of the gift
    // show.
    EXPECT_EQ(controller->NextRewardTime(), engine().app().Now() + hours(6));
    // With 300 ms gone, 5:59:59.7 remain. The expected 05:59:59 shows that the fraction is cut
    // off; rounding would give 06:00:00.
    engine().app().AdvanceClock(milliseconds(300));
    RunFrames(1);
    EXPECT_EQ(time().text, "REWARD IN 05:59:59");
    EXPECT_TRUE(time().sceneObject().activeSelf());
    EXPECT_FALSE(full().sceneObject().activeSelf());
    EXPECT_EQ(CurrentPage(), rewardPage);
}

TEST_F(DailyRewardTest, OnTheRealClockAFreshInstallIsFullAndPaysAtOnce) {
    // This gives up the fixed time of SetUp. Nothing has been stored yet, so the reward must be
    // ready whatever the real date is.
    engine().app().UseRealClock();
    RunFrames(1);
    EXPECT_TRUE(controller->CanRewardNow());
    EXPECT_EQ(full().text, "FULL!");
    EXPECT_FALSE(time().sceneObject().activeSelf());
    button->GrabDailyReward();
    // Eight seconds are enough for the gift show to reach its payout, which does not happen at the
    // moment of the press.
    RunSeconds(8);
    EXPECT_EQ(profile().spinCurrency(), 1);
}

// The stored text is a 64-bit number: -2^63 marks local kind, and what is added to it counts 100
// ns ticks from year 1. Adding 2^63 to -6067993060854775809 gives 3155378975999999999, the last
// tick of year 9999. A clock that counts nanoseconds in 64 bits ends in 2262, so such a time must
// be treated as "not yet" and must not wrap round into the past.
TEST_F(DailyRewardTest, AStoredTimeBeyondTheClocksRangeIsNotYetWhileUnreadableTextIsReady) {
    struct Case {
        const char* text;
        bool ready;
    };
    // Local kind, year 9999; local kind, year 1; then text that is no date at all.
    for (const Case c :
         {Case{"-6067993060854775809", false}, Case{"-9223372036854775808", true}, Case{"tomorrow", true}}) {
        SCOPED_TRACE(c.text);
        // The key is changed while the controller is already running. One frame later the answer
        // and the button must follow, so a time remembered from start-up would not do.
        engine().settings().SetString("DRELK_NEXT_DAILY_REWARD_TIME", c.text);
        RunFrames(1);
        EXPECT_EQ(controller->CanRewardNow(), c.ready);
        EXPECT_EQ(full().sceneObject().activeSelf(), c.ready);
    }
}

TEST_F(DailyRewardTest, PressingBeforeTheTimeDoesNothingAndMovingTheClockPastItMakesItReady) {
    button->GrabDailyReward();
    RunSeconds(8);
    // Comparing the stored text before and after the second press shows that an early press does
    // not restart the countdown.
    const std::string stored = engine().settings().GetString("DRELK_NEXT_DAILY_REWARD_TIME");
    button->GrabDailyReward();
    EXPECT_EQ(engine().settings().GetString("DRELK_NEXT_DAILY_REWARD_TIME"), stored);
    EXPECT_EQ(profile().spinCurrency(), 1);

    // The interval began at the first press, so six more hours are sure to pass its end, however
    // the eight seconds of the show are counted.
    engine().app().AdvanceClock(hours(6));
    RunFrames(1);
    EXPECT_EQ(full().text, "FULL!");
    button->GrabDailyReward();
    RunSeconds(8);
    EXPECT_EQ(profile().spinCurrency(), 2);
}

TEST_F(DailyRewardTest, ARollOf49CountsTo45AndPaysOneSpin) {
    // Equal bounds leave 49 as the one possible roll. The counter is expected to stand at 45,
    // below the roll, and the payment is one spin whatever number is shown.
    controller->minRewardValue = controller->maxRewardValue = 49;
    button->GrabDailyReward();
    // At 2.5 seconds the show is still running, but the box has already given way to the reward.
    RunSeconds(2.5);
    EXPECT_TRUE(gift->isRewarding());
    EXPECT_FALSE(gift->animatedGiftBox->activeSelf());
    EXPECT_TRUE(gift->reward->activeSelf());
    RunSeconds(2);
    EXPECT_EQ(gift->rewardText->text, "45");
    // The spin is paid before the show ends. The same check after the show makes sure that its end
    // does not pay a second time.
    EXPECT_EQ(profile().spinCurrency(), 1);
    gift->Close();  // ignored while the show runs
    EXPECT_TRUE(gift->sceneObject().activeSelf());
    RunSeconds(4);
    EXPECT_FALSE(gift->isRewarding());
    EXPECT_TRUE(gift->congratsText->activeSelf());
    EXPECT_EQ(profile().spinCurrency(), 1);
    // Once the show is over the display may be closed, unlike the Close call above.
    button->HideRewardUI();
    EXPECT_FALSE(gift->sceneObject().activeSelf());
}

TEST_F(DailyRewardTest, ThirtyHoursLeftShowSixHoursBecauseDaysAreDropped) {
    // Thirty hours are one day and six hours. The text has no place for days, so 06:00:00 is what
    // remains. The clock is not advanced here, so no second is lost.
    controller->rewardIntervalHours = 30;
    button->GrabDailyReward();
    RunFrames(1);
    EXPECT_EQ(time().text, "REWARD IN 06:00:00");
}

TEST_F(DailyRewardTest, ADisabledControllerLeavesTheButtonTexts) {
    controller->disable = true;
    // The text is emptied first so that a write by the button would show. The reward is ready at
    // this point, which would otherwise call for "FULL!".
    full().text = "";
    RunFrames(1);
    EXPECT_EQ(full().text, "");
}

TEST_F(DailyRewardTest, RollsStayWithinTheInclusiveRange) {
    controller->minRewardValue = 20;
    controller->maxRewardValue = 22;
    std::set<int> seen;
    // Comparing the whole set checks two things: no roll leaves 20 to 22, and both ends are
    // reached. With even rolls, the chance that 300 of them miss one of the three values is
    // negligible.
    for (int n = 0; n < 300; ++n)
        seen.insert(controller->GetRandomReward());
    EXPECT_EQ(seen, (std::set<int>{20, 21, 22}));
}

// A seed of the global random source whose first integer draw in [1, 100) is `roll`.
std::uint64_t SeedForFirstRoll(int roll) {
    // A separate generator is tried with seeds from 1 upwards, so the search leaves the global
    // source untouched. There is no upper limit: a roll outside 1 to 99 would keep the loop
    // running for ever.
    for (std::uint64_t seed = 1;; ++seed) {
        engine::Random probe(seed);
        if (probe.Range(1, 100) == roll) return seed;
    }
}

class WelcomeBackTest : public testing_support::ProfileTest {};

// Both rows fit gems = roll + 5 and coins = 4 * roll + 10. A roll of 1 gives 6 and 14, and a roll
// of 99 gives 104 and 406.
TEST_F(WelcomeBackTest, GemsAndCoinsFollowOneRollAtBothEnds) {
    struct Case {
        int roll, gems, coins;
    };
    for (const Case c : {Case{1, 6, 14}, Case{99, 104, 406}}) {
        SCOPED_TRACE(c.roll);
        profile().SetGemsCurrency(0);
        profile().SetCoinsCurrency(0);
        // The seed must be set right before the reward, because it fixes just the first draw.
        // Another draw in between would shift the roll.
        engine::Random::Global().Seed(SeedForFirstRoll(c.roll));
        scene().CreateObject("WelcomeBack").AddComponent<WelcomeBackRewards>().GiveReward();
        EXPECT_EQ(profile().gemsCurrency(), c.gems);
        EXPECT_EQ(profile().coinsCurrency(), c.coins);
    }
}

// The steps build on one another, with a new component standing for a new start of the game. The
// starts fall at hours 0, 23, 47 and 48, and the gap to the previous start decides, whether or not
// that one paid.
TEST_F(WelcomeBackTest, PaysOnlyWhenTheLastStartIsADayAgoOrMore) {
    struct Step {
        int hoursLater;
        bool paid;
    };
    // A fresh install is no return; 23 hours after a start is no absence; 24 hours after one is.
    for (const Step step : {Step{0, false}, Step{23, false}, Step{24, true}, Step{1, false}}) {
        SCOPED_TRACE(step.hoursLater);
        engine().app().AdvanceClock(hours(step.hoursLater));
        profile().SetGemsCurrency(0);
        scene().CreateObject("WelcomeBack").AddComponent<WelcomeBackRewards>();
        RunFrames(1);
        // The amount depends on a random roll, so the test asks only whether something was paid.
        EXPECT_EQ(profile().gemsCurrency() > 0, step.paid);
    }
}

// The fixture sets up two sources of claims, a calendar and a timed reward, together with the
// handlers that react to them. The tests claim on the source and look at the profile and the
// settings for what the handlers did.
class RewardPackageTest : public testing_support::ProfileTest {
protected:
    void SetUp() override {
        calendar = &scene().CreateObject("Calendar").AddComponent<platform::DailyRewards>();
        calendar->rewards = {{"coins", 100, ""}, {"coins", 250, ""}};
        // The handlers' sums, with every reward claimable at once.
        calendar->claimIntervalHours = 0;
        timed = &scene().CreateObject("Timed").AddComponent<platform::TimedRewards>();
        timed->rewards = {{"gems", 40, ""}};
        timed->claimIntervalHours = 0;
        // A storage key of its own keeps the timed state apart from the calendar's, whose position
        // is stored under "DailyRewards.next".
        timed->storageKey = "TimedRewards";
        scene().CreateObject("Handlers").AddComponent<IntegrationDailyRewards>();
        timedHandler = &scene().CreateObject("TimedHandler").AddComponent<IntegrationTimedRewards>();
        // One frame lets the new components start before the first claim is made.
        RunFrames(1);
        profile().SetCoinsCurrency(0);
        profile().SetGemsCurrency(0);
    }
    platform::DailyRewards* calendar = nullptr;
    platform::TimedRewards* timed = nullptr;
    IntegrationTimedRewards* timedHandler = nullptr;
};

// The key grows 100, 140, 390 over the three claims, while the coins get 100 + 250 = 350. The
// timed claim in between tells the two apart: paying out the running total would give 100 + 390 =
// 490 coins.
TEST_F(RewardPackageTest, ACalendarClaimPaysItsOwnRewardOnceWhileTheKeyKeepsTheRunningTotal) {
    calendar->ClaimPrize(0);
    timed->ClaimPrize(0);
    calendar->ClaimPrize(1);
    EXPECT_EQ(profile().coinsCurrency(), 350);
    EXPECT_EQ(engine().settings().GetInt("MY_REWARD_KEY"), 390);
    EXPECT_TRUE(logs.Contains("250"));
}

TEST_F(RewardPackageTest, TimedClaimsPayNothingAndStopWhenTheHandlerIsDisabled) {
    timed->ClaimPrize(0);
    // With an interval of zero the second claim is not held back by time, so 40 in the key instead
    // of 80 is due to the disabled handler.
    timedHandler->SetEnabled(false);
    timed->ClaimPrize(0);
    EXPECT_EQ(engine().settings().GetInt("MY_REWARD_KEY"), 40);
    EXPECT_EQ(profile().coinsCurrency(), 0);
    EXPECT_EQ(profile().gemsCurrency(), 0);
}

TEST_F(RewardPackageTest, CalendarRewardsComeInOrderOneADayAndSurviveARestartOfTheList) {
    // This replaces the zero interval of SetUp, since the waiting time is what matters here.
    calendar->claimIntervalHours = 24;
    engine::Button& day1 = scene().CreateObject("Day1").AddComponent<engine::Button>();
    engine::Button& day2 = scene().CreateObject("Day2").AddComponent<engine::Button>();
    calendar->claimButtons = {&day1, &day2};
    RunFrames(20);  // the buttons are looked at four times a second
    EXPECT_TRUE(day1.interactable);
    EXPECT_FALSE(day2.interactable);
    calendar->ClaimPrize(1);  // not the next one
    calendar->ClaimPrize(0);
    calendar->ClaimPrize(0);  // taken already
    engine().app().AdvanceClock(hours(23));
    calendar->ClaimPrize(1);  // not yet a day
    // Of the four claims so far just the one for reward 0 in its turn has paid.
    EXPECT_EQ(profile().coinsCurrency(), 100);
    EXPECT_TRUE(logs.Contains("reward 1 cannot be claimed now"));

    // Together with the 23 hours this makes exactly 24, so the end of the interval itself already
    // counts as ready.
    engine().app().AdvanceClock(hours(1));
    RunFrames(20);  // the buttons are looked at four times a second
    EXPECT_TRUE(day2.interactable);
    EXPECT_FALSE(day1.interactable);
    // The position lives in the settings, not in the list.
    platform::DailyRewards& again = scene().CreateObject("Calendar2").AddComponent<platform::DailyRewards>();
    // The second calendar gets the same list but no word of the earlier claim. It can offer reward
    // 1 only by reading the stored position.
    again.rewards = calendar->rewards;
    EXPECT_TRUE(again.CanClaim(1));
    calendar->ClaimPrize(1);
    EXPECT_EQ(profile().coinsCurrency(), 350);
    // Reward 1 was the last of two, so the position returns to 0 and the list begins again.
    EXPECT_EQ(engine().settings().GetInt("DailyRewards.next"), 0);
}

TEST_F(RewardPackageTest, AClaimOfAnUnknownIndexIsIgnored) {
    // The list holds indexes 0 and 1. The claim must stop before it reaches the handler, which the
    // untouched key shows.
    calendar->ClaimPrize(5);
    EXPECT_EQ(engine().settings().GetInt("MY_REWARD_KEY"), 0);
    EXPECT_TRUE(logs.Contains("has no reward 5 to claim"));
}

}  // namespace
