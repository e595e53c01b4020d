// Input: edges last one frame, fed input waits for the next sample, a press and its release never share a
// frame, fingers drive the pointer, and the engine samples before any component runs.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/object/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {
using engine::Input;
using engine::TouchPhase;

TEST(Input, KeyTapIsDownForOneFrameThenUpForOne) {
    Input input;
    input.PressKey("Escape");
    EXPECT_FALSE(input.KeyWentDown("Escape"));  // nothing happens before the frame samples it
    EXPECT_EQ(input.pending(), 2u);

    input.SampleFrame();
    EXPECT_TRUE(input.KeyWentDown("escape"));  // names compare without case
    EXPECT_TRUE(input.backPressed());
    EXPECT_TRUE(input.KeyHeld("ESCAPE"));
    EXPECT_FALSE(input.KeyWentUp("Escape"));

    input.SampleFrame();
    EXPECT_FALSE(input.KeyWentDown("Escape"));
    EXPECT_FALSE(input.KeyHeld("Escape"));
    EXPECT_TRUE(input.KeyWentUp("Escape"));

    input.SampleFrame();
    EXPECT_FALSE(input.KeyWentUp("Escape"));
    EXPECT_EQ(input.pending(), 0u);
}

TEST(Input, HeldKeyStaysHeldWithoutNewEdges) {
    Input input;
    input.HoldKey("Space");
    input.HoldKey("Space");  // a second down of a held key changes nothing
    input.SampleFrame();
    input.SampleFrame();
    EXPECT_TRUE(input.KeyHeld("Space"));
    EXPECT_FALSE(input.KeyWentDown("Space"));
    input.ReleaseKey("Space");
    input.ReleaseKey("Other");  // releasing a free key changes nothing
    input.SampleFrame();
    EXPECT_TRUE(input.KeyWentUp("Space"));
    EXPECT_FALSE(input.KeyWentUp("Other"));
}

TEST(Input, SecondChangeWaitsAndKeepsOrderOfWhatFollows) {
    Input input;
    input.PressKey("A");
    input.PressKey("B");  // fed after A's release: must not overtake it
    input.SampleFrame();
    EXPECT_TRUE(input.KeyWentDown("A"));
    EXPECT_FALSE(input.KeyHeld("B"));
    input.SampleFrame();
    EXPECT_TRUE(input.KeyWentUp("A"));
    EXPECT_TRUE(input.KeyWentDown("B"));
    input.SampleFrame();
    EXPECT_TRUE(input.KeyWentUp("B"));
}

TEST(Input, TapFedWhileThePreviousReleaseWaitsGoesDownInTheNextFrame) {
    Input input;
    input.PressKey("Escape");
    input.SampleFrame();
    EXPECT_TRUE(input.KeyWentDown("Escape"));
    input.PressKey("Escape");  // the first tap's release is still waiting
    input.SampleFrame();
    EXPECT_TRUE(input.KeyWentUp("Escape"));
    EXPECT_TRUE(input.KeyWentDown("Escape"));
    EXPECT_TRUE(input.KeyHeld("Escape"));
    input.SampleFrame();
    EXPECT_TRUE(input.KeyWentUp("Escape"));
    EXPECT_FALSE(input.KeyWentDown("Escape"));
    EXPECT_FALSE(input.KeyHeld("Escape"));
    EXPECT_EQ(input.pending(), 0u);
}

TEST(Input, MouseClickGivesDownThenUpWithPositionAndDelta) {
    Input input;
    EXPECT_FALSE(input.pointerPresent());
    input.PointerMove(10, 20);
    input.SampleFrame();
    EXPECT_TRUE(input.pointerPresent());
    EXPECT_EQ(input.pointerDelta(), glm::vec2(0, 0));  // first seen: no movement yet
    EXPECT_EQ(input.pointerId(), Input::kMousePointerId);

    input.PointerDown(30, 20);
    input.PointerMove(35, 25);  // moving while going down is no second change
    input.PointerUp(40, 25);
    input.SampleFrame();
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(35, 25));
    EXPECT_EQ(input.pointerDelta(), glm::vec2(25, 5));

    input.SampleFrame();
    EXPECT_FALSE(input.pointerWentDown());
    EXPECT_TRUE(input.pointerWentUp());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(40, 25));
    EXPECT_TRUE(input.pointerPresent());  // the mouse stays once seen
}

TEST(Input, TouchPhasesAndDeltas) {
    Input input;
    input.TouchDown(3, 100, 100);
    input.SampleFrame();
    ASSERT_EQ(input.touchCount(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);

    input.SampleFrame();
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Stationary);

    input.TouchMove(3, 110, 95);
    input.SampleFrame();
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(3)->delta, glm::vec2(10, -5));

    input.TouchUp(3, 120, 95);
    input.SampleFrame();
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.FindTouch(3)->position, glm::vec2(120, 95));

    input.SampleFrame();
    EXPECT_EQ(input.FindTouch(3), nullptr);
    EXPECT_EQ(input.touchCount(), 0u);
}

TEST(Input, QuickTapStillShowsBeganThenEnded) {
    Input input;
    input.TouchDown(0, 5, 5);
    input.TouchUp(0, 5, 5);
    input.TouchMove(7, 1, 1);   // a finger that never touched is ignored
    input.TouchDown(-2, 1, 1);  // negative ids belong to the mouse
    input.SampleFrame();
    ASSERT_EQ(input.touchCount(), 1u);
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Began);
    input.SampleFrame();
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Ended);
}

TEST(Input, FirstFingerDrivesThePointerUntilItLifts) {
    Input input;
    input.TouchDown(0, 50, 60);
    input.TouchDown(1, 200, 200);
    input.SampleFrame();
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_EQ(input.pointerId(), 0);
    EXPECT_EQ(input.pointerPosition(), glm::vec2(50, 60));

    input.TouchMove(1, 210, 200);  // the second finger does not move the pointer
    input.TouchMove(0, 55, 60);
    input.PointerMove(400, 400);  // nor does the mouse while a finger drives it
    input.SampleFrame();
    EXPECT_EQ(input.pointerPosition(), glm::vec2(55, 60));
    EXPECT_EQ(input.pointerDelta(), glm::vec2(5, 0));

    input.TouchUp(0, 55, 60);
    input.SampleFrame();
    EXPECT_TRUE(input.pointerWentUp());
    EXPECT_TRUE(input.pointerPresent());
    input.SampleFrame();
    EXPECT_FALSE(input.pointerPresent());
    EXPECT_EQ(input.pointerId(), Input::kMousePointerId);
    EXPECT_EQ(input.touchCount(), 1u);  // finger 1 still touches but drives nothing
}

TEST(Input, ReleaseAllLetsGoOfEverything) {
    Input input;
    input.HoldKey("W");
    input.TouchDown(0, 1, 1);
    input.ReleaseAll();
    input.SampleFrame();
    EXPECT_TRUE(input.KeyHeld("W"));  // the release waits for the next frame
    input.SampleFrame();
    EXPECT_TRUE(input.KeyWentUp("W"));
    EXPECT_TRUE(input.pointerWentUp());
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Cancelled);
    input.SampleFrame();
    EXPECT_FALSE(input.pointerPresent());
    EXPECT_EQ(input.touchCount(), 0u);
}

TEST(Input, ScreenSizeIgnoresEmptySizes) {
    Input input;
    input.SetScreenSize({800, 600});
    input.SetScreenSize({0, 600});
    input.SetScreenSize({800, -1});
    EXPECT_EQ(input.screenSize(), glm::vec2(800, 600));
}

// A component that records what it sees of the back key in its per-frame step.
struct BackKeyWatcher : engine::Component {
    int seen = 0;
    void FrameStep() override {
        if (engine::Engine::Current().input().backPressed()) ++seen;
    }
};

class EngineInputTest : public testing_support::EngineTest {};

TEST_F(EngineInputTest, FrameSamplesInputBeforeComponentsRun) {
    auto& watcher = scene().CreateObject("Watcher").AddComponent<BackKeyWatcher>();
    RunFrames(1);
    engine().input().PressKey("Escape");
    RunFrames(1);
    EXPECT_EQ(watcher.seen, 1);
    RunFrames(3);
    EXPECT_EQ(watcher.seen, 1);
}

}  // namespace
