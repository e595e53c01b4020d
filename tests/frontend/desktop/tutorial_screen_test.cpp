// The tutorial's first frame drawn offscreen: the dragon stands in the middle of its meadow, and the joystick
// (a round base with its knob in the middle) waits at the bottom left.
#include <gtest/gtest.h>

#include <numbers>

#include "tests/frontend/desktop/ShippedScreensFixture.h"

namespace {

using Kind = engine::render::UiDraw::Kind;

class TutorialScreenTest : public testing_support::ShippedScreensTest {};

bool DragonRed(const engine::Color& c) {
    return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f;
}
bool KnobLight(const engine::Color& c) {
    return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f;
}
// The joystick's dim base over the grass.
bool BaseDark(const engine::Color& c) {
    return c.r < 0.45f && c.g < 0.55f && c.b < 0.45f;
}
float DiscArea(const engine::Rect& square) {
    return std::numbers::pi_v<float> / 4 * square.size.x * square.size.y;
}

TEST_F(TutorialScreenTest, TheTutorialOpensOnTheDragonAndTheJoystick) {
    Shoot("frames 2\nscene StoryMode\nframes 1\nexpect active /Dragon true\n");
    EXPECT_GT(Count({{560, 340}, {160, 180}}, DragonRed), 1500) << "the dragon in the middle of the screen";
    EXPECT_EQ(Count({{0, 0}, {400, 720}}, DragonRed), 0) << "and nothing red on the left";

    const engine::Rect knob = RectOf("/Dragon/TouchControls/Joystick/Knob", Kind::Shape);
    const engine::Rect base = RectOf("/Dragon/TouchControls/Joystick", Kind::Shape);
    ASSERT_GT(knob.size.x, 30.0f);
    EXPECT_GT(base.min.y, 360.0f) << "the joystick is at the bottom";
    EXPECT_LT(base.max().x, 400.0f) << "at the left";
    EXPECT_GT(Count(knob, KnobLight), 0.7f * DiscArea(knob)) << "the knob is drawn";
    EXPECT_GT(Count(base, BaseDark), 0.6f * (DiscArea(base) - DiscArea(knob))) << "its base around it";
    const float corner = base.size.x * 0.1f;
    for (glm::vec2 at : {base.min, base.min + glm::vec2(base.size.x - corner, 0),
                         base.min + glm::vec2(0, base.size.y - corner), base.max() - glm::vec2(corner)})
        EXPECT_EQ(Count({at, {corner, corner}}, BaseDark), 0) << "the base is round: grass in its corners";
}

}  // namespace
