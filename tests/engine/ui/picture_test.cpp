// The pictures drawn without image files: the chest pictures closed and open, the pointer, and a picture
// turned with its object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Picture.h"

namespace {

using engine::PictureShape;
using engine::Rect;

std::vector<glm::vec2> Triangles(PictureShape shape, const Rect& rect) {
    std::vector<glm::vec2> triangles;
    engine::AddPictureTriangles(shape, rect, triangles);
    return triangles;
}

// The highest corner of the shape within `within` of the vertical line at `x`.
float TopAt(const std::vector<glm::vec2>& points, float x, float within) {
    float top = -1e9f;
    for (const glm::vec2 p : points)
        if (std::abs(p.x - x) <= within) top = std::max(top, p.y);
    return top;
}

TEST(PictureTest, ChestsAndThePointerAreTheirShapesInTheirLooks) {
    struct Case {
        const char* name;
        PictureShape shape;
        engine::Color color;
    };
    const Case cases[] = {
        {"chest-wood", PictureShape::Chest, {0.55f, 0.34f, 0.17f, 1.0f}},
        {"openchest-purple", PictureShape::OpenChest, {0.58f, 0.3f, 0.85f, 1.0f}},
        {"pointer-gold", PictureShape::Pointer, {1.0f, 0.78f, 0.15f, 1.0f}},
    };
    const Rect rect{{100, 100}, {240, 100}};
    for (const Case& c : cases) {
        const engine::PictureLook look = engine::LookOfPicture(c.name);
        ASSERT_TRUE(look.known) << c.name;
        EXPECT_EQ(look.shape, c.shape) << c.name;
        EXPECT_EQ(look.color, c.color) << c.name;
        const auto triangles = Triangles(c.shape, rect);
        ASSERT_FALSE(triangles.empty()) << c.name;
        EXPECT_EQ(triangles.size() % 3, 0u) << c.name;
        for (const glm::vec2 corner : triangles)
            EXPECT_TRUE(rect.Contains(corner)) << c.name << " " << corner.x << " " << corner.y;
    }
    // 6 x 5 units of 20 centred in the rectangle (x 160 to 280): the arched lid peaks in the middle and is
    // low at the sides; the lid thrown back reaches the top at the sides too.
    const auto closed = Triangles(PictureShape::Chest, rect), open = Triangles(PictureShape::OpenChest, rect);
    EXPECT_FLOAT_EQ(TopAt(closed, 220, 1), 200);
    EXPECT_LT(TopAt(closed, 161, 1.5f), 180);
    EXPECT_FLOAT_EQ(TopAt(open, 161, 1.5f), 200);
    // The pointer's tip is at the bottom middle, where it points.
    const auto pointer = Triangles(PictureShape::Pointer, rect);
    EXPECT_EQ(pointer[1], glm::vec2(220, 100));
}

TEST(PictureTest, TurningPointsGoesAnticlockwiseAboutTheCentreFromTheFirstGiven) {
    std::vector<glm::vec2> points{{5, 5}, {2, 1}, {1, 3}};
    engine::TurnPoints({1, 1}, 90, points, 1);
    EXPECT_EQ(points[0], glm::vec2(5, 5));
    EXPECT_NEAR(points[1].x, 1, 1e-5f);
    EXPECT_NEAR(points[1].y, 2, 1e-5f);
    EXPECT_NEAR(points[2].x, -1, 1e-5f);
    EXPECT_NEAR(points[2].y, 1, 1e-5f);
}

}  // namespace
