// Count-up timers and the component that ticks them.
#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/object/Scene.h"
#include "game/core/TimedBehaviour.h"
#include "tests/support/EngineFixture.h"

namespace {

using Core::Utilities::RepeatingTimer;
using Core::Utilities::Timer;

// The 0.1 floor holds in the constructor and in SetTime alike, so progress never divides by zero.
// A missing callback is refused when the timer is built, not when it first fires.
TEST(TimerTest, DurationsOfZeroOrLessBecomeATenthOfASecond) {
    for (float requested : {0.0f, -3.0f}) {
        Timer timer(requested, [] {});
        EXPECT_FLOAT_EQ(timer.time(), 0.1f);
    }
    Timer timer(2, [] {});
    timer.SetTime(-1);
    EXPECT_FLOAT_EQ(timer.time(), 0.1f);
    EXPECT_THROW(Timer(1, nullptr), engine::ArgumentNullError);
}

TEST(TimerTest, ProgressStaysBetweenZeroAndOne) {
    Timer timer(2, [] {});
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 0.0f);
    // One second of a two-second timer gives 1 / 2 = 0.5. The later calls go far past both ends,
    // and the result stops at 1 and at 0.
    timer.AssessTime(1);
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 0.5f);
    timer.AssessTime(5);
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 1.0f);
    timer.AssessTime(-20);
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 0.0f);
}

TEST(TimerTest, ALongTickFiresOnceAndARepeatingTimerDropsTheOvershoot) {
    int fired = 0;
    RepeatingTimer repeating(1, [&] { ++fired; });
    // Tick answers whether the timer is finished, which a repeating one never is. The 2.5 seconds
    // cover the one-second period more than twice, yet the callback runs once and the time returns
    // to 0, not to 1.5 or 0.5. So 0.9 is still too little and the next 0.1 fires.
    EXPECT_FALSE(repeating.Tick(2.5f));
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(repeating.currentTime(), 0.0f);
    EXPECT_FALSE(repeating.Tick(0.9f));
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(repeating.Tick(0.1f));
    EXPECT_EQ(fired, 2);

    int once = 0;
    Timer oneShot(1, [&] { ++once; });
    // A one-shot timer keeps its elapsed time after firing. Whoever ticks it must take it out or
    // reset it once Tick returns true, or the callback runs on each further tick.
    EXPECT_TRUE(oneShot.Tick(1.5f));
    EXPECT_TRUE(oneShot.Tick(0.01f));  // ticked after finishing: fires again until reset
    EXPECT_EQ(once, 2);
}

// The using declarations make these base members public, so that the tests can call them from
// outside the class.
struct Ticker : Core::Utilities::TimedBehaviour {
    using TimedBehaviour::PauseTimer;
    using TimedBehaviour::StartTimer;
    using TimedBehaviour::StopTimer;
};

class TimedBehaviourTest : public testing_support::EngineTest {
protected:
    Ticker& ticker = scene().CreateObject("Ticker").AddComponent<Ticker>();
};

TEST_F(TimedBehaviourTest, AOneShotTimerFiresOnceAndLeavesTheListReset) {
    int fired = 0;
    // The behaviour works on this very object, as the time read back below shows, so a timer has
    // to outlive its stay in the active list.
    Timer timer(0.5f, [&] { ++fired; });
    ticker.StartTimer(timer);
    // Two seconds are four times the duration, so a timer left in the list would have fired again.
    RunSeconds(2.0);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(ticker.activeTimers().empty());
    EXPECT_FLOAT_EQ(timer.currentTime(), 0.0f);
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 0.0f);
}

TEST_F(TimedBehaviourTest, StartingTwiceWarnsOnceAndPausingKeepsTheTime) {
    int fired = 0;
    Timer timer(1, [&] { ++fired; });
    ticker.StartTimer(timer);
    ticker.StartTimer(timer);
    EXPECT_EQ(logs.Count("Timer already exists!"), 1u);
    EXPECT_EQ(ticker.activeTimers().size(), 1u);

    // About 0.6 of the second has passed when the timer is paused. Leaving the list does not reset
    // it, so the 0.5 seconds after the resume bring it to about 1.1 and it fires once.
    RunSeconds(0.6);
    ticker.PauseTimer(timer);
    const float kept = timer.currentTime();
    EXPECT_GT(kept, 0.5f);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(timer.currentTime(), kept);
    ticker.StartTimer(timer);  // resumes
    RunSeconds(0.5);
    EXPECT_EQ(fired, 1);

    Timer other(1, [] {});
    other.AssessTime(0.5f);
    ticker.StopTimer(other);  // not active: only reset
    EXPECT_FLOAT_EQ(other.currentTime(), 0.0f);
}

TEST_F(TimedBehaviourTest, TimersStandStillWhileTheTimeScaleIsZero) {
    int fired = 0;
    RepeatingTimer timer(0.5f, [&] { ++fired; });
    ticker.StartTimer(timer);
    engine().time().SetTimeScale(0);
    RunSeconds(2.0);
    EXPECT_EQ(fired, 0);
    engine().time().SetTimeScale(1);
    // Two periods of 0.5 fit into this time; the extra 0.01 leaves room for rounding in the sum of
    // frame times.
    RunSeconds(1.01);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimedBehaviourTest, FinishingTimersLeaveWithoutSkippingOthers) {
    std::vector<int> order;
    Timer a(0.1f, [&] { order.push_back(1); });
    Timer b(0.1f, [&] { order.push_back(2); });
    Timer c(0.1f, [&] { order.push_back(3); });
    ticker.StartTimer(a);
    ticker.StartTimer(b);
    ticker.StartTimer(c);
    RunSeconds(0.2);
    // Equal durations make all three finish in the same tick. The reversed order shows that the
    // list is walked from its end, so removing the current timer does not shift those still
    // waiting for their turn.
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(ticker.activeTimers().empty());
}

}  // namespace
