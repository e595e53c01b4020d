// The wheel's face: a label per piece with its amount and name, turning so that the landing piece is on top.
#include <gtest/gtest.h>

#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "platform/wheel/PickerWheel.h"
#include "platform/wheel/WheelLabels.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// Follows the wheel's labels through a turn. The labels are child objects named Piece1 onwards,
// made by the first frame after the component is added; their texts are compared with the pieces,
// and the centres of their canvas rectangles show where the wheel stands at rest, while turning
// and after a fixed landing.
class WheelLabelsTest : public testing_support::UiTest {};

TEST_F(WheelLabelsTest, EveryPieceIsLabelledAndTheLandingPieceEndsOnTop) {
    auto& object = Widget("Wheel", {440, 160}, {400, 400});
    auto& wheel = object.AddComponent<platform::PickerWheel>();
    wheel.wheelPieces = {{"", "Gold", 100, 1, 0}, {"", "Gems", 5, 1, 0},  {"", "Spin", 1, 1, 0},
                         {"", "Gold", 250, 1, 0}, {"", "Gems", 15, 1, 0}, {"", "Spin", 3, 1, 0}};
    wheel.spinDuration = 0.5f;
    object.AddComponent<platform::WheelLabels>().radius = 0.5f;
    RunFrames(1);

    const char* expected[] = {"100 Gold", "5 Gems", "1 Spin", "250 Gold", "15 Gems", "3 Spin"};
    for (int i = 0; i < 6; ++i) {
        const engine::SceneObject* label = object.FindChild("Piece" + std::to_string(i + 1));
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->GetComponent<engine::Text>()->text, expected[i]);
    }
    const auto centreOf = [&](int piece) {
        return object.FindChild("Piece" + std::to_string(piece))
            ->GetComponent<engine::ScreenRect>()
            ->canvasRect()
            .center();
    };
    // The wheel spans 440 to 840 across and 160 to 560 up, so its centre is (640, 360). A radius
    // of 0.5 takes half of the 200 to the rim, which puts the top label at y = 460.
    EXPECT_NEAR(centreOf(1).x, 640, 0.01f);  // the first piece starts under the pointer, 100 above the centre
    EXPECT_NEAR(centreOf(1).y, 460, 0.01f);

    ASSERT_TRUE(wheel.LandNextOn(3));
    wheel.Spin();
    RunSeconds(0.1);
    EXPECT_GT(std::abs(centreOf(1).x - 640), 1.0f);  // turning
    RunSeconds(0.6);
    // Landings count from 0 but label names from 1, so landing on 3 brings Piece4 to the top.
    EXPECT_NEAR(centreOf(4).x, 640, 0.01f);
    EXPECT_NEAR(centreOf(4).y, 460, 0.01f);
}

}  // namespace
