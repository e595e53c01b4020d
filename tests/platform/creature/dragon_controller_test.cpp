/*
 * Steers the dragon by keys, direct calls and a touch joystick, then checks where it ends up and
 * which events it raised. The fixture puts a dragon at height 5, facing along z and already
 * flying, so tests that measure sideways or upward movement land it first to stop the forward
 * flight. Input is read while frames run, at 60 a second, so a press or touch needs at least one
 * frame before its result can be checked.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "platform/creature/DragonController.h"
#include "platform/creature/TouchJoystick.h"
#include "tests/support/EngineFixture.h"

namespace {

class DragonTest : public testing_support::EngineTest {
protected:
    DragonTest() {
        dragonObject = &scene().CreateObject("Dragon");
        dragonObject->transform().SetPosition({0, 5, 0});
        dragon = &dragonObject->AddComponent<platform::DragonController>();
    }
    glm::vec3 position() const { return dragonObject->transform().position(); }
    void Hold(const char* key, int frames) {
        engine().input().HoldKey(key);
        RunFrames(frames);
        engine().input().ReleaseKey(key);
        RunFrames(1);
    }

    engine::SceneObject* dragonObject = nullptr;
    platform::DragonController* dragon = nullptr;
};

TEST_F(DragonTest, ItFliesForwardAtItsSpeedAndSprintsFaster) {
    RunSeconds(1.0);
    // One second at speed 12; the tolerance of 0.25 allows for about one frame, which covers 12 /
    // 60 = 0.2.
    EXPECT_NEAR(position().z, 12.0f, 0.25f);
    EXPECT_NEAR(position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(position().y, 5.0f, 1e-4f);
    engine().input().PressKey("Left Shift");
    RunFrames(1);
    EXPECT_TRUE(dragon->sprinting());
    EXPECT_FLOAT_EQ(dragon->speed(), 12.0f * 1.8f);
    RunSeconds(2.1);
    EXPECT_FALSE(dragon->sprinting()) << "a sprint lasts its seconds";
    engine().input().PressKey("F");
    RunFrames(2);
    // Taken after the frames that handle the landing key, so the exact comparison below sees only
    // what happens once landed.
    const glm::vec3 landed = position();
    RunSeconds(0.5);
    EXPECT_EQ(position(), landed) << "landed, it stays";
}

TEST_F(DragonTest, KeysTurnClimbAndDiveButNeverBelowTheGround) {
    Hold("D", 60);  // a second at 90 degrees a second
    const glm::vec3 heading = dragonObject->transform().forward();
    EXPECT_NEAR(heading.x, 1.0f, 0.05f) << "turned right";
    Hold("W", 30);
    // Thirty frames are half a second, so a gain of 3 means climbing at 6 a second.
    EXPECT_NEAR(position().y, 8.0f, 0.2f);
    // Two seconds at the climbing rate would go from 8 down to -4, so it is the lower limit that
    // sets the final height.
    Hold("Down", 120);
    EXPECT_FLOAT_EQ(position().y, dragon->minHeight);
}

TEST_F(DragonTest, EveryActionRaisesItsEventOnce) {
    int raised[9] = {};
    // The order must match that of the keys below, since event i is expected from key i.
    engine::EventList<>* lists[] = {&dragon->onMove,   &dragon->onFly,       &dragon->onJump,
                                    &dragon->onSprint, &dragon->onDodgeLeft, &dragon->onDodgeRight,
                                    &dragon->onMelee,  &dragon->onFire,      &dragon->onFireModeChanged};
    for (int i = 0; i < 9; ++i)
        lists[i]->AddHandler(
            this, [&raised, i] { ++raised[i]; }, static_cast<std::uintptr_t>(i));
    // Landed first, so that "F" takes off and raises onFly.
    dragon->Land();
    const char* keys[] = {"A", "F", "Space", "Left Shift", "Q", "E", "X", "C", "V"};
    for (int i = 0; i < 9; ++i) {
        engine().input().PressKey(keys[i]);
        RunFrames(2);
        // Checks the whole table after each key: after "Space" (i = 2) events 0 to 2 stand at one
        // and 3 to 8 at zero, which catches repeats as well as events raised too early.
        for (int j = 0; j < 9; ++j)
            EXPECT_EQ(raised[j], j <= i ? 1 : 0) << "after " << keys[i] << ", event " << j;
    }
    EXPECT_EQ(dragon->meleeStrikes(), 1);
    EXPECT_EQ(dragon->shotsFired(), 1);
    EXPECT_EQ(dragon->fireMode(), platform::FireMode::FireBreath);
}

TEST_F(DragonTest, DodgesMoveSidewaysByTheirDistanceAndJumpsLift) {
    dragon->Land();
    dragon->DodgeRight();
    RunSeconds(0.5);
    EXPECT_NEAR(position().x, 4.0f, 1e-3f);
    // Starts at x = 4 from the dodge before. Two dodges that added up would end at -4; a restarted
    // one ends at 0.
    dragon->DodgeLeft();
    dragon->DodgeLeft();  // a second dodge restarts the first
    RunSeconds(0.5);
    EXPECT_NEAR(position().x, 0.0f, 1e-3f);
    // The lift fades from 10 to nothing over 0.6 s, which gives 3, and the height of 8 is kept
    // after the jump is over.
    dragon->Jump();
    RunSeconds(1.0);
    // Half the start speed over the jump's length, on average.
    EXPECT_NEAR(position().y, 5.0f + 10.0f * 0.6f * 0.5f, 0.25f);
}

// A 300 x 300 joystick in the bottom-left corner of a 1280 x 720 canvas, its knob a child.
platform::TouchJoystick& AddJoystick(engine::Scene& scene) {
    engine::SceneObject& canvasObject = scene.CreateObject("Controls");
    canvasObject.AddComponent<engine::Canvas>();
    engine::SceneObject& pad = canvasObject.CreateChild("Joystick");
    auto& rect = pad.AddComponent<engine::ScreenRect>();
    // Puts the pad over 0 to 300 on both axes, so its centre is at (150, 150).
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.size = {300, 300};
    pad.AddComponent<engine::Image>();
    auto& stick = pad.AddComponent<platform::TouchJoystick>();
    engine::SceneObject& knob = pad.CreateChild("Knob");
    knob.AddComponent<engine::ScreenRect>().size = {60, 60};
    stick.knob = engine::Ref<engine::SceneObject>(&knob);
    return stick;
}

TEST_F(DragonTest, TheTouchJoystickSteersLikeTheKeys) {
    auto& stick = AddJoystick(scene());
    dragon->joystick = engine::Ref<platform::TouchJoystick>(&stick);
    dragon->Land();
    // Touches the exact centre, so the move that follows is straight up: 200 away, which is cut to
    // the knob's limit of 80 and a direction of length one.
    engine().input().TouchDown(0, 150, 150);
    RunFrames(1);
    engine().input().TouchMove(0, 150, 350);  // far beyond the radius: full up
    RunFrames(1);
    EXPECT_TRUE(stick.held());
    EXPECT_EQ(stick.direction(), glm::vec2(0, 1));
    const engine::Transform& knob = stick.knob->transform();
    EXPECT_EQ(knob.localPosition(), glm::vec3(0, 80, 0)) << "the knob follows to the rim";
    RunSeconds(0.5);
    // Half a second at full climb adds about 3 to the starting height of 5; the landed dragon
    // still rises.
    EXPECT_GT(position().y, 7.5f);
    engine().input().TouchUp(0, 150, 350);
    RunFrames(1);
    EXPECT_EQ(stick.direction(), glm::vec2(0));
    EXPECT_EQ(knob.localPosition(), glm::vec3(0)) << "let go, the knob is back in the centre";
    const float height = position().y;
    RunSeconds(0.5);
    EXPECT_EQ(position().y, height);
}

TEST_F(DragonTest, TwoQuickTapsOnOneSideOfTheJoystickRaiseThatSide) {
    auto& stick = AddJoystick(scene());
    int left = 0, right = 0;
    stick.onDoubleTapLeft.AddHandler(this, [&left] { ++left; });
    stick.onDoubleTapRight.AddHandler(this, [&right] { ++right; });
    // Taps as (x, frames waited after it); the centre is at x = 150.
    struct Case {
        const char* what;
        std::vector<std::pair<float, int>> taps;
        int left, right;
    };
    // Taps 5 frames apart on one side make a pair and taps 40 frames apart do not. A pair uses up
    // both of its taps, so a third quick tap does not form another with the second.
    const Case cases[] = {
        {"two quick taps right", {{220, 5}, {230, 60}}, 0, 1},
        {"two quick taps left", {{60, 5}, {80, 60}}, 1, 0},
        {"one tap each side", {{60, 5}, {220, 60}}, 0, 0},
        {"two slow taps", {{220, 40}, {220, 60}}, 0, 0},
        {"three quick taps: one double tap", {{220, 5}, {220, 5}, {220, 60}}, 0, 1},
    };
    // The cases share one joystick, so they end with a wait of 60 frames that keeps their last tap
    // from pairing with the next case's first.
    for (const Case& c : cases) {
        left = right = 0;
        for (const auto& [x, wait] : c.taps) {
            engine().input().TouchDown(0, x, 150);
            RunFrames(1);
            engine().input().TouchUp(0, x, 150);
            RunFrames(wait);
        }
        EXPECT_EQ(left, c.left) << c.what;
        EXPECT_EQ(right, c.right) << c.what;
    }
    right = 0;
    engine().input().TouchDown(0, 220, 150);
    RunFrames(1);
    engine().input().TouchUp(0, 220, 150);
    RunFrames(1);
    // Comes soon enough after the first tap to make a pair, so only the move of 150 before the
    // release keeps it from counting.
    engine().input().TouchDown(0, 220, 150);
    RunFrames(1);
    engine().input().TouchMove(0, 220, 300);
    RunFrames(1);
    engine().input().TouchUp(0, 220, 300);
    RunFrames(1);
    EXPECT_EQ(right, 0) << "a drag is no tap";
}

}  // namespace

TEST_F(DragonTest, TheFireballAndBreathButtonsFireInTheirOwnMode) {
    int switches = 0;
    dragon->onFireModeChanged.AddHandler(this, [&switches] { ++switches; });
    dragon->FireFireball();
    EXPECT_EQ(dragon->fireMode(), platform::FireMode::Fireball);
    // The dragon starts in fireball mode, so asking for a fireball switches nothing.
    EXPECT_EQ(switches, 0);
    dragon->BreatheFire();
    dragon->BreatheFire();
    EXPECT_EQ(dragon->fireMode(), platform::FireMode::FireBreath);
    // Only the first breath changes the mode, yet both fire, which makes three shots with the
    // fireball.
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(dragon->shotsFired(), 3);
}
