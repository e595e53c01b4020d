/*
 * Whole screens of the shipped game are reached by script, drawn offscreen and checked in two
 * ways. The recorded draw list tells which texts and shapes were drawn and where, and counting
 * pixels of a colour inside those rectangles shows that they can be seen. Draw rectangles have y
 * pointing up while pixels count from the top, so an area is flipped before its pixels are
 * counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tests/frontend/desktop/ShippedScreensFixture.h"

namespace {

using testing_support::ShippedScreensTest;

bool Bright(const engine::Color& c) {
    return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
}
// Blue below 0.3 keeps white out, so no pixel is both Gold and Bright.
bool Gold(const engine::Color& c) {
    return c.r > 0.8f && c.g > 0.6f && c.b < 0.3f;
}

TEST_F(ShippedScreensTest, TheMainMenuShowsItsTitle) {
    Shoot("frames 30\nexpect scene MainMenu\n");
    const auto& texts = list.texts();
    ASSERT_NE(std::find(texts.begin(), texts.end(), "VORTHANIX"), texts.end());
    const auto title =
        std::find_if(list.ui.begin(), list.ui.end(), [](const auto& d) { return d.text == "VORTHANIX"; });
    // The upper edge in pixels is 720 minus the rectangle's highest y: one reaching up to y = 600
    // starts at pixel row 120.
    const engine::Rect area{{title->rect.min.x, 720 - title->rect.max().y}, title->rect.size};
    EXPECT_GT(Count(area, Bright), 500) << "the letters are drawn in the title's area";
}

// Four games are played, with 0 to 3 stars taken, and the end screen of each is checked star by
// star. Switching a star or checkpoint off stands in for flying through it.
TEST_F(ShippedScreensTest, TheEndScreensStarsFollowTheScore) {
    const std::string start = "frames 2\nsetting LevelNumber int 0\nscene Level1\nframes 1\n";
    std::string flyThrough;
    for (int i = 1; i <= 4; ++i)
        flyThrough += "activate /Checkpoints/Checkpoint" + std::to_string(i) + " false\n";
    const std::string stars[] = {"/EndScreen/Panel/Score/Star1", "/EndScreen/Panel/Score/Star2",
                                 "/EndScreen/Panel/Score/Star3"};
    // Taking no star leaves three on the level: no star scored. Each star taken scores one.
    for (int taken = 0; taken <= 3; ++taken) {
        std::string script = start;
        for (int i = 1; i <= taken; ++i)
            script += "activate /Stars/Star" + std::to_string(i) + " false\n";
        // The stars are gone a frame before the checkpoints. The script then waits 30 frames and
        // confirms the win, so a level that has not ended is told apart from a wrong star.
        script += "frames 1\n" + flyThrough +
                  "frames 30\nexpect field /LevelManager LevelManagerNew.levelState Win\n";
        // RectOf returns the first match, so a draw left from the round before could be taken for
        // this one's.
        list.Clear();
        Shoot(script);
        for (int slot = 0; slot < 3; ++slot) {
            // With two stars taken, slots 0 and 1 need over 1000 gold pixels and slot 2 must have
            // none at all.
            const int gold = Count(RectOf(stars[slot], engine::render::UiDraw::Kind::Shape), Gold);
            if (slot < taken)
                EXPECT_GT(gold, 1000) << taken << " stars: slot " << slot << " is earned";
            else
                EXPECT_EQ(gold, 0) << taken << " stars: slot " << slot << " is empty";
        }
    }
}

TEST_F(ShippedScreensTest, ThePrizeWheelShowsALabelOnEachOfItsSixPieces) {
    Shoot("frames 2\nclick /Menu/Start/PlayButton\nclick /Menu/Main/Body/SpinButton\nframes 2\n");
    // These point into `list.ui`, so the list must not be cleared or drawn anew while they are in
    // use.
    std::vector<const engine::UiDraw*> labels;
    for (const auto& draw : list.ui)
        if (draw.kind == engine::UiDraw::Kind::Text && draw.object.starts_with("/Menu/Spin/") &&
            draw.object.find("/Piece") != std::string::npos)
            labels.push_back(&draw);
    ASSERT_EQ(labels.size(), 6u);

    // The mean of the six label centres serves as the wheel's centre: for labels spread evenly
    // around it, the offsets cancel out.
    glm::vec2 centre{0.0f};
    for (const auto* label : labels)
        centre += label->rect.center() / 6.0f;
    std::vector<float> angles;
    for (const auto* label : labels) {
        EXPECT_FALSE(label->text.empty());
        const engine::Rect area{{label->rect.min.x, 720 - label->rect.max().y}, label->rect.size};
        EXPECT_GT(Count(area, Bright), 40) << "the letters of \"" << label->text << "\" are drawn";
        const glm::vec2 offset = label->rect.center() - centre;
        EXPECT_GT(std::hypot(offset.x, offset.y), 60.0f) << label->text << " sits out on its piece";
        angles.push_back(std::atan2(offset.y, offset.x));
    }
    // One label a piece: six directions from the wheel's centre, a sixth of a turn apart.
    std::sort(angles.begin(), angles.end());
    for (std::size_t i = 0; i < angles.size(); ++i) {
        // The last label is compared with the first one a full turn on. With angles from -150 to
        // 150 degrees in steps of 60, the last gap is -150 + 360 - 150 = 60. The allowed 0.2
        // radians are about 11 degrees.
        const float next = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 2 * std::numbers::pi_v<float>;
        EXPECT_NEAR(next - angles[i], std::numbers::pi_v<float> / 3, 0.2f) << "between labels " << i;
    }
}

}  // namespace
