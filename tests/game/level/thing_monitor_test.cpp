// The level clock and counters: labels, one tick a second of unpaused game time, AllDead and timeCompleted.
#include <gtest/gtest.h>

#include <fmt/core.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Scene.h"
#include "engine/ui/Text.h"
#include "game/level/ThingMonitor.h"
#include "tests/support/EngineFixture.h"

namespace {

// Drives one ThingMonitor through real scene objects: members join two runtime sets held by the
// fixture, the monitor counts those sets, and the tests look at its labels and its two events.
// StartLevel has to come first, because it creates the objects that Shown and Take look up by
// name. The sets and counters belong to the fixture and not to the level, so a test that starts
// several levels must reset any counter it checks.
class ThingMonitorTest : public testing_support::EngineTest {
protected:
    // A level with `checkpoints` checkpoints, `stars` stars and the monitor's three labels; its first frame
    // has run.
    ThingMonitor& StartLevel(int checkpoints, int stars = 3, int levelTime = 60) {
        for (int i = 0; i < checkpoints; ++i)
            Member<Thing>("Checkpoint" + std::to_string(i), things);
        for (int i = 0; i < stars; ++i)
            Member<Star>("Star" + std::to_string(i), starSet);
        // Created inactive, so that the sets, the level time, the labels and both handlers are in
        // place before the monitor wakes. A level with no checkpoints raises AllDead on its first
        // frame, which a handler added later would miss.
        auto& object = scene().CreateObject("Monitor", false);
        auto& monitor = object.AddComponent<ThingMonitor>();
        monitor.Set = &things;
        monitor.StarSet = &starSet;
        monitor.levelTime = levelTime;
        monitor.CheckpointsText = &Label("Checkpoints");
        monitor.StarsText = &Label("Stars");
        monitor.TimeText = &Label("Time");
        // No trailing space here, while every label the clock writes ends in one ("0m 59s "), so
        // an untouched label can be told from a ticked one.
        monitor.TimeText->text = "1m 0s";
        monitor.AllDead.AddHandler(this, [this] { ++allDead; });
        monitor.timeCompleted.AddHandler(this, [this] { ++timeUp; });
        object.SetActive(true);
        RunFrames(1);
        return monitor;
    }
    // An object that joins `set` as soon as it is active.
    template <typename T, typename Set>
    void Member(const std::string& name, Set& set) {
        auto& object = scene().CreateObject(name, false);
        object.AddComponent<T>().RuntimeSet = &set;
        object.SetActive(true);
    }
    engine::Text& Label(const std::string& name) {
        return scene().CreateObject(name).AddComponent<engine::Text>();
    }
    std::string Shown(const char* label) { return scene().Find(label)->GetComponent<engine::Text>()->text; }
    void Take(const std::string& object) { scene().Find(object)->SetActive(false); }
    // Runs to `seconds` after the level's first frame, half a frame past each whole second.
    void RunTo(double seconds) { RunSeconds(seconds - engine().time().unscaledTime() + kFrame / 2); }

    ThingRuntimeSet things;
    StarsRuntimeSet starSet;
    // Counts instead of flags: an event raised twice shows as 2.
    int allDead = 0;
    int timeUp = 0;
};

TEST_F(ThingMonitorTest, TheFirstFrameShowsBothCountsAndTheClockLabelWaitsForItsFirstTick) {
    StartLevel(4, 3);
    EXPECT_EQ(Shown("Checkpoints"), "4");
    EXPECT_EQ(Shown("Stars"), "3");
    EXPECT_EQ(Shown("Time"), "1m 0s");
    EXPECT_EQ(allDead, 0);
}

TEST_F(ThingMonitorTest, SixtySecondsTickFromFiftyNineDownToZeroThenTimeIsUpWithCheckpointsLeft) {
    auto& monitor = StartLevel(2);
    // Second 1 must show "0m 59s " and second 60 "0m 0s ". timeUp turns 1 in the same tick that
    // shows zero, not one second later.
    for (int second = 1; second <= 60; ++second) {
        RunTo(second);
        ASSERT_EQ(Shown("Time"), fmt::format("0m {}s ", 60 - second)) << "at " << second << " s";
        ASSERT_EQ(timeUp, second == 60 ? 1 : 0) << "at " << second << " s";
    }
    EXPECT_TRUE(monitor.timeIsUp());
    RunTo(65);
    EXPECT_EQ(monitor.secondsCounted(), 60);  // the clock has ended
    EXPECT_EQ(timeUp, 1);
}

TEST_F(ThingMonitorTest, TimeUpWithEveryCheckpointTakenRaisesNothing) {
    StartLevel(1, 0, 2);
    Take("Checkpoint0");
    RunFrames(1);
    EXPECT_EQ(allDead, 1);
    // Runs past the end at 2 s. The clock still counts down to zero after the last checkpoint is
    // gone; just the event is held back.
    RunTo(3);
    EXPECT_EQ(timeUp, 0);
    EXPECT_EQ(Shown("Time"), "0m 0s ");
}

TEST_F(ThingMonitorTest, TakingTheLastCheckpointRaisesAllDeadOnceInThatFrame) {
    StartLevel(2);
    Take("Checkpoint0");
    RunFrames(1);
    EXPECT_EQ(Shown("Checkpoints"), "1");
    EXPECT_EQ(allDead, 0);
    Take("Checkpoint1");
    RunFrames(1);
    EXPECT_EQ(Shown("Checkpoints"), "0");
    EXPECT_EQ(allDead, 1);
    // AllDead belongs to the change to 0, so further frames that stay at 0 must not raise it
    // again.
    RunFrames(5);
    EXPECT_EQ(allDead, 1);
}

TEST_F(ThingMonitorTest, TakingTheLastCheckpointAfterTimeUpRaisesNothing) {
    StartLevel(1, 3, 1);
    RunTo(1);
    EXPECT_EQ(timeUp, 1);
    // Time ran out first, at 1 s, and that outcome stands: the label still follows the set down to
    // 0, but the level can no longer be completed.
    Take("Checkpoint0");
    RunFrames(1);
    EXPECT_EQ(Shown("Checkpoints"), "0");
    EXPECT_EQ(allDead, 0);
}

TEST_F(ThingMonitorTest, ALevelWithoutCheckpointsIsDoneOnItsFirstFrame) {
    StartLevel(0);
    EXPECT_EQ(allDead, 1);
}

TEST_F(ThingMonitorTest, PausedSecondsAreNotCountedAndPauseTwiceCountsAgain) {
    auto& monitor = StartLevel(1);
    RunTo(3);
    EXPECT_EQ(Shown("Time"), "0m 57s ");
    monitor.Pause();
    RunTo(10);
    EXPECT_EQ(Shown("Time"), "0m 57s ");
    EXPECT_TRUE(monitor.paused());
    // Pause is a toggle, so this second call resumes. Three seconds were counted before the pause
    // and seven went by during it, so at 11 s the fourth tick gives 60 - 4 = 56, and the sixtieth
    // comes at 67 s.
    monitor.Pause();
    RunTo(11);
    EXPECT_EQ(Shown("Time"), "0m 56s ");
    RunTo(67);
    EXPECT_EQ(timeUp, 1);  // the level lasted seven seconds longer
}

TEST_F(ThingMonitorTest, TheClockStandsWhileGameTimeDoes) {
    StartLevel(1);
    engine().time().SetTimeScale(0);
    // RunTo measures unscaled time, so five seconds of frames do run although game time stands
    // still at scale 0.
    RunTo(5);
    EXPECT_EQ(Shown("Time"), "1m 0s");
}

TEST_F(ThingMonitorTest, TheFirstTickShowsTheRemainderOfAnyLevelLength) {
    struct Case {
        int levelTime;
        double at;
        const char* label;
        int timeUp;
    };
    // The label is the remaining time divided by 60 and its remainder, both cut toward zero, so
    // both parts carry the minus sign: -70 - 1 = -71 gives -1m and -11s. For 150 s at second 90,
    // 60 remain, hence "1m 0s ". A level time of zero or less is up at the first tick.
    for (const Case c : {Case{0, 1, "0m -1s ", 1}, Case{-5, 1, "0m -6s ", 1}, Case{150, 90, "1m 0s ", 0},
                         Case{3600, 1, "59m 59s ", 0}, Case{-70, 1, "-1m -11s ", 1}}) {
        SCOPED_TRACE(c.levelTime);
        RestartEngine();
        // Reset by hand, because the fixture's counter outlives the engine restart.
        timeUp = 0;
        StartLevel(1, 0, c.levelTime);
        RunTo(c.at);
        EXPECT_EQ(Shown("Time"), c.label);
        EXPECT_EQ(timeUp, c.timeUp);
    }
}

TEST_F(ThingMonitorTest, ACheckpointEnabledAgainCountsAgain) {
    StartLevel(2);
    Take("Checkpoint0");
    RunFrames(1);
    scene().Find("Checkpoint0")->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(Shown("Checkpoints"), "2");
    // Both go within one frame, so the count falls from 2 to 0 and raises AllDead once.
    // Checkpoint1 then returns (1) and is taken again (0), which raises it a second time.
    Take("Checkpoint0");
    Take("Checkpoint1");
    RunFrames(1);
    scene().Find("Checkpoint1")->SetActive(true);
    RunFrames(1);
    Take("Checkpoint1");
    RunFrames(1);
    EXPECT_EQ(allDead, 2);  // every landing on 0 before time-up
}

TEST_F(ThingMonitorTest, TakenStarsLowerTheStarLabel) {
    StartLevel(1, 3);
    Take("Star1");
    // Destroying a star must take it out of the set just as deactivating does: 3 - 1 - 1 = 1.
    engine::DestroyNow(*scene().Find("Star2"));
    RunFrames(1);
    EXPECT_EQ(Shown("Stars"), "1");
}

}  // namespace
