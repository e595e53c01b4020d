// The defence level's gestures from mouse, touch and keys: taps, drags, pans, zooms and cancels.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "game/defence/input/DefenceGestures.h"
#include "tests/support/EngineFixture.h"

namespace {

using TowerDefense::Input::DefenceGestures;
using TowerDefense::Input::GestureFrame;

// Feeds raw mouse, touch and key input to the gesture reader and checks what it reports frame by
// frame. Play applies one step, samples the input and reads the gestures, so frames[i] always
// belongs to step i. The reader lives as long as the test, which lets it relate a release to the
// press and the movement of earlier frames.
class GesturesTest : public testing_support::EngineTest {
protected:
    // Feeds each step, samples one frame and reads it; returns every frame's gestures.
    std::vector<GestureFrame> Play(const std::vector<std::function<void(engine::Input&)>>& steps) {
        std::vector<GestureFrame> frames;
        for (const auto& step : steps) {
            step(engine().input());
            // Has to come between the step and the read, so that each step is seen as a frame of
            // its own.
            engine().input().SampleFrame();
            frames.push_back(gestures.Read(engine().input()));
        }
        return frames;
    }

    DefenceGestures gestures;
};

TEST_F(GesturesTest, APressReleasedInPlaceIsATapAndOneThatTravelsIsADrag) {
    struct Case {
        const char* what;
        glm::vec2 releaseAt;
        bool tapped, dragged;
    };
    // The second case moves by 8 and 6, a distance of 10 pixels, and still taps; the third moves
    // by 40 and drags. The limit lies between them.
    const Case cases[] = {
        {"in place", {100, 100}, true, false},
        {"within the tap distance", {108, 106}, true, false},
        {"beyond it", {140, 100}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto frames = Play({
            [](engine::Input& in) { in.PointerDown(100, 100); },
            [&](engine::Input& in) { in.PointerMove(c.releaseAt.x, c.releaseAt.y); },
            [&](engine::Input& in) { in.PointerUp(c.releaseAt.x, c.releaseAt.y); },
        });
        EXPECT_TRUE(frames[0].pressed);
        // Dragging is reported in the frame of the movement, before the button is released.
        EXPECT_EQ(frames[1].dragging, c.dragged);
        EXPECT_TRUE(frames[2].released);
        EXPECT_EQ(frames[2].tapped, c.tapped);
        EXPECT_EQ(frames[2].pointer, c.releaseAt);
    }
}

TEST_F(GesturesTest, RightDragPansWithoutTappingAndWheelNotchesZoom) {
    const auto frames = Play({
        [](engine::Input& in) { in.PointerMove(200, 200); },
        [](engine::Input& in) { in.HoldKey(engine::Input::kRightButtonKey); },
        [](engine::Input& in) { in.PointerMove(230, 190); },
        [](engine::Input& in) { in.ReleaseKey(engine::Input::kRightButtonKey); },
        [](engine::Input& in) { in.PressKey(engine::Input::kWheelUpKey); },
        [](engine::Input& in) { in.PressKey(engine::Input::kWheelDownKey); },
        [](engine::Input& in) { in.PressKey(engine::Input::kBackKey); },
    });
    // The movement since the previous frame: 230 - 200 and 190 - 200.
    EXPECT_EQ(frames[2].pan, glm::vec2(30, -10));
    EXPECT_FALSE(frames[2].dragging);
    EXPECT_EQ(frames[3].pan, glm::vec2(0));
    // One notch up and one down are reciprocal, so together they restore the view. Values below 1
    // zoom in.
    EXPECT_NEAR(frames[4].zoom, 1 / 1.15f, 1e-6f);
    EXPECT_NEAR(frames[5].zoom, 1.15f, 1e-6f);
    EXPECT_TRUE(frames[6].cancel);
    EXPECT_FALSE(frames[5].cancel);
}

TEST_F(GesturesTest, TwoFingersPanTogetherAndPinchToZoomAndLeaveNoTap) {
    const auto frames = Play({
        [](engine::Input& in) { in.TouchDown(0, 100, 100); },
        [](engine::Input& in) { in.TouchDown(1, 300, 100); },
        [](engine::Input& in) {  // both move right by 20
            in.TouchMove(0, 120, 100);
            in.TouchMove(1, 320, 100);
        },
        [](engine::Input& in) {  // spread from 200 to 400: zoom in by half
            in.TouchMove(0, 20, 100);
            in.TouchMove(1, 420, 100);
        },
        [](engine::Input& in) { in.TouchUp(1, 420, 100); },
        [](engine::Input& in) { in.TouchUp(0, 20, 100); },
    });
    EXPECT_TRUE(frames[0].pressed);
    // The midpoint goes from 200 to 220, while the fingers stay 200 apart, so there is a pan but
    // no zoom.
    EXPECT_EQ(frames[2].pan, glm::vec2(20, 0));
    EXPECT_FLOAT_EQ(frames[2].zoom, 1);
    // The old distance over the new, 200 / 400. The midpoint stays at 220.
    EXPECT_FLOAT_EQ(frames[3].zoom, 0.5f);
    EXPECT_FALSE(frames[3].dragging);
    // The release comes with the last finger, in frame 5, and does not count as a tap after a
    // two-finger gesture.
    EXPECT_TRUE(frames[5].released);
    EXPECT_FALSE(frames[5].tapped);
}

TEST_F(GesturesTest, AFingerTapIsATapLikeAClick) {
    const auto frames = Play({
        [](engine::Input& in) { in.TouchDown(0, 50, 60); },
        [](engine::Input& in) { in.TouchUp(0, 52, 60); },
    });
    EXPECT_TRUE(frames[1].tapped);
    EXPECT_EQ(frames[1].pointer, glm::vec2(52, 60));
}

}  // namespace
