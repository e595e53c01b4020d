// The phases of a frame: their order, where the engine's own steps fall, and the hooks' handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/loop/Sequence.h"
#include "engine/object/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

using Trace = std::vector<std::string>;

// Hooks on the frame phases, a component's step methods, a delayed call and a sequence all append
// to one shared trace, and the order of its entries is what the tests compare. The recorder only
// holds a pointer, which a test must set before the first frame runs. A hook lives as long as its
// handle, so tests keep the handles in local variables even where they are not read again.
struct StepRecorder : engine::Component {
    Trace* trace = nullptr;
    void FirstActivation() override { trace->push_back("first activation"); }
    void FrameStep() override { trace->push_back("per-frame step"); }
    void LateFrameStep() override { trace->push_back("late per-frame step"); }
    void PhysicsStep() override { trace->push_back("physics step"); }
};

// The sequence keeps a reference to the trace, which must outlive it; the fixture's member does.
engine::Sequence MarkAtEndOfFrame(Trace& trace) {
    co_await engine::WaitEndOfFrame();
    trace.push_back("end-of-frame sequence");
}

class FramePhasesTest : public testing_support::EngineTest {
protected:
    // The caller must keep the returned handles, since dropping one removes its hook. Each
    // callback copies its phase, because the loop variable is gone by the time the hook runs.
    std::vector<engine::FrameHookHandle> HookEveryPhase() {
        std::vector<engine::FrameHookHandle> handles;
        for (engine::FramePhase phase : engine::kFramePhaseOrder)
            handles.push_back(engine().AddFrameHook(
                phase, [this, phase] { trace.push_back(std::string(engine::FramePhaseName(phase))); }));
        return handles;
    }

    Trace trace;
};

TEST_F(FramePhasesTest, OneFrameRunsEveryPhaseInOrderWithTheEngineStepsInTheirPhase) {
    auto handles = HookEveryPhase();
    auto& recorder = scene().CreateObject("Recorder").AddComponent<StepRecorder>();
    recorder.trace = &trace;
    // A delay of zero does not call at once: the call waits for the phase that runs sequences and
    // delayed calls, after the per-frame step.
    recorder.CallLater("Mark", 0, [this] { trace.push_back("delayed call"); });
    recorder.StartSequence(MarkAtEndOfFrame(trace));

    RunFrames(1, engine::Time::kFixedStep);  // exactly one fixed step is due

    // Physics steps begin after the first activation, so the first frame has none.
    const Trace expected = {"Input",
                            "FixedStep",
                            "Simulation",
                            "Navigation",
                            "first activation",
                            "FirstActivation",
                            "per-frame step",
                            "PerFrame",
                            "delayed call",
                            "SequencesAndDelayedCalls",
                            "late per-frame step",
                            "LatePerFrame",
                            "Draw",
                            "end-of-frame sequence",
                            "EndOfFrame"};
    // Lower-case entries are the engine's own work and capitalized ones the hooks. The former come
    // first within a phase, so a hook sees that work already done.
    EXPECT_EQ(trace, expected);

    trace.clear();
    RunFrames(1, engine::Time::kFixedStep);
    // The first activation, the delayed call and the sequence happen once and are missing here.
    // The physics step now appears, just before the FixedStep hook.
    const Trace second = {"Input",
                          "physics step",
                          "FixedStep",
                          "Simulation",
                          "Navigation",
                          "FirstActivation",
                          "per-frame step",
                          "PerFrame",
                          "SequencesAndDelayedCalls",
                          "late per-frame step",
                          "LatePerFrame",
                          "Draw",
                          "EndOfFrame"};
    EXPECT_EQ(trace, second);
}

TEST_F(FramePhasesTest, FixedPhasesRunOncePerDueStepAndNotAtAllWhileTimeStands) {
    auto handles = HookEveryPhase();
    // The extra millisecond keeps rounding from losing the third step, and is too short to make a
    // fourth due.
    RunFrames(1, 3 * engine::Time::kFixedStep + 0.001f);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "FixedStep"), 3);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Simulation"), 3);

    trace.clear();
    engine().time().SetTimeScale(0);
    // A full second of real time adds no scaled time at scale zero, so no fixed step falls due,
    // while phases such as Input still run once per frame.
    RunFrames(1, 1.0f);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "FixedStep"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Input"), 1);
}

TEST_F(FramePhasesTest, HandlesRemoveTheirHooksEvenDuringTheirPhase) {
    // Declared before the first hook because that hook's callback refers to it; it is filled in
    // below, before any frame runs.
    engine::FrameHookHandle second;
    engine::FrameHookHandle first = engine().AddFrameHook(engine::FramePhase::PerFrame, [&] {
        trace.push_back("first");
        second.Reset();  // removed while its phase runs: skipped at once
    });
    second = engine().AddFrameHook(engine::FramePhase::PerFrame, [&] { trace.push_back("second"); });
    EXPECT_TRUE(second.active());
    RunFrames(1);
    EXPECT_EQ(trace, Trace{"first"});
    EXPECT_FALSE(second.active());

    // Assigning an empty handle removes the hook as Reset does. The trace stays as it was, so
    // neither hook ran in this frame.
    first = {};
    RunFrames(1);
    EXPECT_EQ(trace, Trace{"first"});
}

TEST_F(FramePhasesTest, AHookAddedDuringItsPhaseWaitsForTheNextFrame) {
    engine::FrameHookHandle added;
    engine::FrameHookHandle adder = engine().AddFrameHook(engine::FramePhase::Draw, [&] {
        trace.push_back("adder");
        // Without this check the adder would replace the hook in each later frame. Frame one
        // records adder alone, frame two adder and then added.
        if (!added.active())
            added = engine().AddFrameHook(engine::FramePhase::Draw, [&] { trace.push_back("added"); });
    });
    RunFrames(1);
    EXPECT_EQ(trace, Trace{"adder"});
    RunFrames(1);
    EXPECT_EQ(trace, (Trace{"adder", "adder", "added"}));
}

// The inner scope destroys the engine while the handle lives on. The handle must then report
// itself inactive, and Reset must not reach for the engine.
TEST(FrameHookHandle, OutlivesTheEngineItCameFrom) {
    testing_support::TempFolder folder;
    engine::FrameHookHandle handle;
    {
        engine::Engine run(engine::EngineOptions{folder.path(), "test-device"});
        handle = run.AddFrameHook(engine::FramePhase::Input, [] {});
        EXPECT_TRUE(handle.active());
    }
    EXPECT_FALSE(handle.active());
    handle.Reset();  // nothing left to remove from
}

}  // namespace
