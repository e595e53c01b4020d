// Scaled time, fixed steps, timed sequences and delayed calls.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/loop/Sequence.h"
#include "engine/object/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

// One component counts physics steps and also owns the sequences and delayed calls under test. The
// tests advance the engine by frames or seconds and then look at flags, counters or the log.
// Sequences and callbacks write through references to a test's local variables, so those have to
// live for as long as frames are run.
struct Counter : engine::Component {
    int physicsSteps = 0;
    void PhysicsStep() override { ++physicsSteps; }
};

// The wait counts scaled time, so it stands still at time scale zero. The length is copied into
// the sequence, but done stays a reference to the caller's flag.
engine::Sequence WaitThenMark(double seconds, bool& done) {
    co_await engine::WaitSeconds(seconds);
    done = true;
}

engine::Sequence WaitUnscaledThenMark(double seconds, bool& done) {
    co_await engine::WaitUnscaledSeconds(seconds);
    done = true;
}

class TimeTest : public testing_support::EngineTest {
protected:
    // Created while the fixture is constructed, so the base fixture must already provide a scene.
    Counter& counter = scene().CreateObject("Clock").AddComponent<Counter>();
};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    RunSeconds(1.0, 0.01f);
    // About 50 physics steps fall into one second of scaled time, and half as many at scale 0.5.
    // One step of tolerance covers rounding and a first frame that has none.
    EXPECT_NEAR(counter.physicsSteps, 50, 1);
    engine().time().SetTimeScale(0.5f);
    counter.physicsSteps = 0;
    RunSeconds(1.0, 0.01f);
    EXPECT_NEAR(counter.physicsSteps, 25, 1);
}

TEST_F(TimeTest, TimeScaleZeroFreezesGameTimeButNotUnscaledTime) {
    bool scaledDone = false, unscaledDone = false, callRan = false;
    counter.StartSequence(WaitThenMark(0.5, scaledDone));
    counter.StartSequence(WaitUnscaledThenMark(0.5, unscaledDone));
    counter.CallLater("Tick", 0.5f, [&] { callRan = true; });
    RunFrames(1);
    const int stepsBefore = counter.physicsSteps;

    engine().time().SetTimeScale(0);
    // Two real seconds are four times the half-second waits, so anything still unfinished is
    // really frozen and not just late.
    RunSeconds(2.0);
    EXPECT_FALSE(scaledDone);
    EXPECT_FALSE(callRan);
    EXPECT_TRUE(unscaledDone);
    EXPECT_EQ(counter.physicsSteps, stepsBefore);
    EXPECT_FLOAT_EQ(engine().time().deltaTime(), 0.0f);
    EXPECT_GT(engine().time().unscaledDeltaTime(), 0.0f);

    engine().time().SetTimeScale(1);
    // Once time runs again, 0.6 seconds cover the whole wait, whatever part of it had passed
    // before the freeze.
    RunSeconds(0.6);
    EXPECT_TRUE(scaledDone);
    EXPECT_TRUE(callRan);
}

TEST_F(TimeTest, ASequenceEndsWithItsOwner) {
    bool done = false;
    auto& owner = scene().CreateObject("Owner").AddComponent<Counter>();
    owner.StartSequence(WaitThenMark(0.1, done));
    EXPECT_EQ(engine().sequences().count(), 1u);
    engine::DestroyNow(owner.sceneObject());
    RunSeconds(0.5);
    EXPECT_FALSE(done);
    EXPECT_EQ(engine().sequences().count(), 0u);
}

TEST_F(TimeTest, ASequenceEndsWhenItsObjectBecomesInactive) {
    bool done = false;
    counter.StartSequence(WaitThenMark(0.1, done));
    // Off and on again with no frame between: the sequence ends at the switch-off and does not
    // come back with the object.
    counter.sceneObject().SetActive(false);
    counter.sceneObject().SetActive(true);
    RunSeconds(0.5);
    EXPECT_FALSE(done);
}

engine::Sequence Child(std::vector<int>& order) {
    order.push_back(2);
    co_await engine::WaitNextFrame();
    order.push_back(3);
}

engine::Sequence Parent(std::vector<int>& order) {
    order.push_back(1);
    co_await Child(order);
    order.push_back(4);
    co_await engine::WaitEndOfFrame();
    order.push_back(5);
}

TEST_F(TimeTest, NestedSequencesRunInOrderAcrossFrames) {
    std::vector<int> order;
    counter.StartSequence(Parent(order));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));  // runs at once up to its first wait
    RunFrames(1);
    // The child resumes with 3 and ends, the parent goes on with 4 in the same frame, and its last
    // wait is met at the end of that frame.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
}

engine::Sequence Failing() {
    // Waiting first makes the exception come out of a running frame and not out of StartSequence.
    co_await engine::WaitNextFrame();
    throw std::runtime_error("sequence broke");
}

engine::Sequence AwaitsFailing(bool& after) {
    co_await Failing();
    after = true;
}

TEST_F(TimeTest, AnExceptionInAChildSequenceEndsTheParentAndIsLogged) {
    bool after = false;
    counter.StartSequence(AwaitsFailing(after));
    RunFrames(2);
    EXPECT_FALSE(after);
    EXPECT_TRUE(logs.Contains("sequence broke in sequence of"));
}

TEST_F(TimeTest, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
    int frame = 0;
    bool done = false;
    // The references are passed as parameters because those are kept in the sequence itself, while
    // captures would stay in the lambda object.
    auto waiter = [](int& f, bool& d) -> engine::Sequence {
        co_await engine::WaitUntil([&f] { return f >= 3; });
        d = true;
    };
    counter.StartSequence(waiter(frame, done));
    for (frame = 1; frame <= 3; ++frame) {
        RunFrames(1);
        EXPECT_EQ(done, frame == 3) << "frame " << frame;
    }
}

TEST_F(TimeTest, DelayedCallsRepeatAndCancelByName) {
    int ticks = 0, other = 0;
    // First after one second, then every second: at 3.05 the calls at 1, 2 and 3 have run. Other
    // has no repeat and is no longer pending after 1.5.
    counter.CallLater(
        "Tick", 1.0f, [&] { ++ticks; }, 1.0f);
    counter.CallLater("Other", 1.5f, [&] { ++other; });
    RunSeconds(3.05);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(counter.IsCallPending("Tick"));
    EXPECT_FALSE(counter.IsCallPending("Other"));
    counter.CancelCall("Tick");
    RunSeconds(2.0);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimeTest, ACallThatReschedulesItselfKeepsASteadyClock) {
    std::vector<double> times;
    // A std::function is used so that the callback can pass itself on by name. Each call orders
    // the next until three times are recorded.
    std::function<void()> tick = [&] {
        times.push_back(engine().time().time());
        if (times.size() < 3) counter.CallLater("Tick", 1.0f, tick);
    };
    counter.CallLater("Tick", 1.0f, tick);
    RunSeconds(5.0);
    ASSERT_EQ(times.size(), 3u);
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], 1.0 * (i + 1), 0.05);
}

}  // namespace
