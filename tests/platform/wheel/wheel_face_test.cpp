// The wheel's drawn face: a sector per piece in alternating colours, the pointed-at piece's sector on top.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/WidgetDraw.h"
#include "platform/wheel/PickerWheel.h"
#include "platform/wheel/WheelFace.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// Draws the wheel's face into a draw list and works out which colour lies at the top, with no
// pixels painted. ColourAtTheTop takes a point near the rim and looks for the drawn triangle that
// holds it, using Inside. The test gives even and odd pieces different colours, so the colour
// found before and after a turn tells which kind of sector is under the pointer.
class WheelFaceTest : public testing_support::UiTest {
protected:
    // The colour of the sector drawn just under the top of the rim.
    engine::Color ColourAtTheTop(const platform::WheelFace& face, engine::SceneObject& object) {
        engine::render::DrawList list;
        std::vector<const engine::Widget*> overlays;
        engine::WidgetDrawContext context(list, overlays);
        const engine::Rect rect = object.GetComponent<engine::ScreenRect>()->screenRect();
        context.Begin(object, rect, 1.0f, nullptr);
        face.Draw(context);
        EXPECT_EQ(list.ui.size(), 2u);
        // Screen y grows upwards here. For a wheel 400 high the point is 180 above the centre,
        // inside the rim at 200.
        const glm::vec2 probe = rect.center() + glm::vec2(0.0f, rect.size.y * 0.45f);
        for (const engine::UiDraw& draw : list.ui)
            for (std::size_t i = 0; i + 2 < draw.triangles.size(); i += 3)
                if (Inside(probe, draw.triangles[i], draw.triangles[i + 1], draw.triangles[i + 2]))
                    return draw.color;
        ADD_FAILURE() << "nothing drawn at the top of the wheel";
        return {};
    }

    // Each cross product tells on which side of an edge the point lies; mixed signs mean it is
    // outside. Either winding works, and a point on an edge counts as inside. For (0,0), (4,0),
    // (0,4) and the point (1,1) the values are 4, 8 and 4, so it is inside.
    static bool Inside(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        const auto side = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
    }
};

TEST_F(WheelFaceTest, EachPieceHasASectorAndTheLandingOneEndsOnTop) {
    auto& object = Widget("Wheel", {440, 160}, {400, 400});
    auto& wheel = object.AddComponent<platform::PickerWheel>();
    wheel.wheelPieces = {{"", "Gold", 100, 1, 0}, {"", "Gems", 5, 1, 0},  {"", "Spin", 1, 1, 0},
                         {"", "Gold", 250, 1, 0}, {"", "Gems", 15, 1, 0}, {"", "Spin", 3, 1, 0}};
    wheel.spinDuration = 0.5f;
    auto& face = object.AddComponent<platform::WheelFace>();
    face.evenColor = {1, 0, 0, 1};
    face.oddColor = {0, 0, 1, 1};
    EXPECT_EQ(ColourAtTheTop(face, object), face.evenColor);

    // Index 3 is odd, so the colour at the top has to change from the even one seen before the
    // turn.
    ASSERT_TRUE(wheel.LandNextOn(3));
    wheel.Spin();
    RunSeconds(0.7);
    ASSERT_FALSE(wheel.isSpinning());
    EXPECT_EQ(ColourAtTheTop(face, object), face.oddColor);
}

}  // namespace
