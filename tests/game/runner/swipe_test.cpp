// Swipe input: per-frame drag steering, keyboard steering, and eight-way swipe classification.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/object/Scene.h"
#include "game/runner/InputManager.h"
#include "game/runner/SwipeDirManager.h"
#include "game/runner/SwipeFollowers.h"
#include "game/runner/SwipeManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using _Vantor::ClassifySwipe;

// Feeds pointer, touch and key input to the engine and reads the result from an InputManager. The
// frames between input calls matter, because steering comes from how far the pointer moved in one
// frame.
class SwipeTest : public testing_support::EngineTest {
protected:
    SwipeTest() {
        // The scene is loaded first, since the steering object is then created in whatever scene
        // is current.
        LoadScene("Runner", [](engine::Scene&) {});
        steering = &scene().CreateObject("Input").AddComponent<_Vantor::InputManager>();
        // A drag of 20 pixels across or 40 pixels up in one frame gives full steering of 1. The
        // two differ so that a mix-up of the axes would show.
        steering->sensitivityX = 20;
        steering->sensitivityY = 40;
    }
    engine::Input& input() { return engine().input(); }

    _Vantor::InputManager* steering = nullptr;
};

TEST_F(SwipeTest, OneFramesDragSteersByItsLengthOverTheSensitivityWithinMinusOneAndOne) {
    struct Case {
        float dx, dy;
        float touchX, touchY;
    };
    // With these sensitivities 30 / 20 = 1.5 is held at 1, 10 / 20 and 20 / 40 both give 0.5, and
    // -50 / 20 = -2.5 is held at -1.
    for (const Case& c :
         {Case{30, 0, 1, 0}, Case{10, 20, 0.5f, 0.5f}, Case{-50, -100, -1, -1}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(c.dx);
        // The frame after the press fixes the starting position, so the move that follows is
        // measured as one frame's drag.
        input().PointerDown(100, 100);
        RunFrames(1);
        input().PointerMove(100 + c.dx, 100 + c.dy);
        RunFrames(1);
        EXPECT_FLOAT_EQ(steering->touchX, c.touchX);
        EXPECT_FLOAT_EQ(steering->touchY, c.touchY);
        // Releasing sets the steering back to 0 and leaves the pointer up for the next case.
        input().PointerUp(100 + c.dx, 100 + c.dy);
        RunFrames(1);
        EXPECT_EQ(steering->touchX, 0);
        EXPECT_EQ(steering->touchY, 0);
    }
}

// The 10 pixel drag gives 10 / 20 = 0.5 for its own frame. With no movement in the next frame the
// value drops to 0 although the pointer is still down.
TEST_F(SwipeTest, HoldingStillAfterADragSteersNothing) {
    input().PointerDown(100, 100);
    RunFrames(1);
    input().PointerMove(110, 100);
    RunFrames(1);
    EXPECT_FLOAT_EQ(steering->touchX, 0.5f);
    RunFrames(1);
    EXPECT_EQ(steering->touchX, 0);
}

TEST_F(SwipeTest, ArrowKeysAndADSteerFullySidewaysWhileHeld) {
    struct Case {
        const char* key;
        float touchX;
    };
    // Two frames pass while the key is held, to show that key steering does not fade after one
    // frame as a drag does.
    for (const Case& c : {Case{"Left", -1}, Case{"A", -1}, Case{"Right", 1}, Case{"D", 1}}) {
        SCOPED_TRACE(c.key);
        input().HoldKey(c.key);
        RunFrames(2);
        EXPECT_EQ(steering->touchX, c.touchX);
        input().ReleaseKey(c.key);
        RunFrames(1);
        EXPECT_EQ(steering->touchX, 0);
    }
}

TEST(SwipeClassification, ByLengthAndAngle) {
    // Builds a swipe from an angle counted anticlockwise from the right, with y pointing up, so
    // 135 degrees is up and to the left.
    const auto at = [](float degrees, float length) {
        const float radians = degrees * 3.14159265f / 180.0f;
        return glm::vec2(std::cos(radians), std::sin(radians)) * length;
    };
    struct Case {
        glm::vec2 swipe;
        Swipes expected;
        const char* line;
    };
    // The eight directions each cover 45 degrees, so borders lie at 22.5, 67.5 and 157.5. The rows
    // at 22 and 23, and at 67 and 68, sit on either side of one. A length of 199.9 is too short
    // for the minimum of 200, while (200, 200) is about 283 long and counts.
    const Case cases[] = {
        {{0, 150}, Swipes::None, nullptr},
        {{0, 199.9f}, Swipes::None, nullptr},
        {{0, 250}, Swipes::Up, "Up"},
        {{0, -250}, Swipes::Down, "Down"},
        {{-250, 0}, Swipes::Left, "Left"},
        {{250, 0}, Swipes::Right, "Right"},
        {{200, 200}, Swipes::TopRight, "top right"},
        {at(135, 300), Swipes::TopLeft, "top left"},
        {at(-45, 300), Swipes::BottomRight, "bottom right"},
        {at(-135, 300), Swipes::BottomLeft, "bottom left"},
        {at(22, 300), Swipes::Right, "Right"},
        {at(23, 300), Swipes::TopRight, "top right"},
        {at(67, 300), Swipes::TopRight, "top right"},
        {at(68, 300), Swipes::Up, "Up"},
        {at(158, 300), Swipes::Left, "Left"},
        {at(-158, 300), Swipes::Left, "Left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.swipe.x << ", " << c.swipe.y);
        // Down is passed as the last argument in each row, yet the short swipes read None, so a
        // swipe that is too short does not fall back to it.
        const _Vantor::SwipeReading reading = ClassifySwipe(c.swipe, 200, Swipes::Down);
        EXPECT_EQ(reading.direction, c.expected);
        // The line is a C string, so its text is compared where one is expected. A short swipe
        // must give a null pointer, which is checked separately.
        if (c.line)
            EXPECT_STREQ(reading.line, c.line);
        else
            EXPECT_EQ(reading.line, nullptr);
    }
}

// SwipeDetection is called by hand after each frame. The drag is measured from the press: 150
// pixels is too short, and 250 counts as Up although the last frame added just 100.
TEST_F(SwipeTest, SwipeDetectionFollowsTheWholeDragAndEndsWithTheRelease) {
    auto& swipes = scene().CreateObject("Swipes").AddComponent<_Vantor::SwipeManager>();
    input().PointerDown(100, 100);
    RunFrames(1);
    swipes.SwipeDetection();
    EXPECT_EQ(swipes.direction, Swipes::None);
    input().PointerMove(100, 250);
    RunFrames(1);
    swipes.SwipeDetection();
    EXPECT_EQ(swipes.direction, Swipes::None);
    input().PointerMove(100, 350);
    RunFrames(1);
    swipes.SwipeDetection();
    EXPECT_EQ(swipes.direction, Swipes::Up);
    EXPECT_TRUE(logs.Contains("Up"));
    input().PointerUp(100, 350);
    RunFrames(1);
    swipes.SwipeDetection();
    EXPECT_EQ(swipes.direction, Swipes::None);
}

// The finger moves 200 pixels to the right, but direction stays Left and directionVec stays zero,
// so the follower gets no sideways movement.
TEST_F(SwipeTest, UndrivenSwipeDirectionLeavesTheFollowerMovingOnlyForward) {
    auto& directions = scene().CreateObject("Directions").AddComponent<_Vantor::SwipeDirManager>();
    auto& mover = scene().CreateObject("Mover").AddComponent<_Vantor::MoveBySwipeDirManager>();
    RunFrames(1);
    input().TouchDown(0, 100, 100);
    RunFrames(1);
    input().TouchMove(0, 300, 100);
    RunFrames(1);
    EXPECT_EQ(directions.direction, Direction::Left);
    EXPECT_EQ(directions.directionVec, glm::vec2(0.0f));
    mover.Move(6);
    // 0.1 is a sixtieth of 6, one frame's share of the speed at 60 frames a second.
    EXPECT_FLOAT_EQ(mover.transform().position().z, 0.1f);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 0.0f);
}

}  // namespace
