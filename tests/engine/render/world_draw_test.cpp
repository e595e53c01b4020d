#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Offscreen.h"
#include "engine/render/ParticleEffect.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using testing_support::RenderTest;
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};

TEST_F(RenderTest, AShapeInSightIsDrawnWithItsFacesTurnedAwayLeftOut) {
    AddShape("Box", engine::Shape::Box, {0, 0, 0}, kRed);
    const auto& drawn = Record();
    const engine::render::ShapeDraw* box = drawn.FindShape("/Box");
    ASSERT_NE(box, nullptr);
    // Seen straight on, a box shows its front face only.
    EXPECT_EQ(box->triangles, 2u);
    EXPECT_EQ(drawn.triangleCount(), 2u);
    EXPECT_TRUE(box->screenBounds.Contains({640, 360}));
    EXPECT_EQ(drawn.background, camera->backgroundColor);
    // The front face is lit less than fully, but lit.
    const engine::Color shaded = drawn.world[0].color;
    EXPECT_GT(shaded.r, 0.3f);
    EXPECT_LE(shaded.r, 1.0f);
    EXPECT_EQ(shaded.g, 0.0f);
}

TEST_F(RenderTest, EveryShapeDrawsAndHiddenOnesDoNot) {
    const engine::Shape shapes[] = {engine::Shape::Box, engine::Shape::Sphere, engine::Shape::Cylinder,
                                    engine::Shape::Capsule};
    for (int i = 0; i < 4; ++i)
        AddShape("Shape" + std::to_string(i), shapes[i], {-4.5f + 3.0f * i, 0, 0}, kRed);
    AddShape("Ground", engine::Shape::Plane, {0, -2, 0}, kGreen, {10, 1, 10});
    AddShape("Behind", engine::Shape::Sphere, {0, 0, -20}, kRed);
    AddShape("Hidden", engine::Shape::Box, {0, 2, 0}, kRed).SetActive(false);
    AddShape("Off", engine::Shape::Box, {0, -1, 0}, kRed)
        .GetComponent<engine::ShapeRenderer>()
        ->SetEnabled(false);
    const auto& drawn = Record();
    for (int i = 0; i < 4; ++i) {
        const auto* shape = drawn.FindShape("/Shape" + std::to_string(i));
        ASSERT_NE(shape, nullptr) << i;
        EXPECT_GT(shape->triangles, 2u) << i;
    }
    EXPECT_NE(drawn.FindShape("/Ground"), nullptr);
    EXPECT_EQ(drawn.FindShape("/Behind"), nullptr);
    EXPECT_EQ(drawn.FindShape("/Hidden"), nullptr);
    EXPECT_EQ(drawn.FindShape("/Off"), nullptr);
    EXPECT_EQ(drawn.shapes.size(), 5u);
}

TEST_F(RenderTest, NearerTrianglesArePaintedAfterFartherOnes) {
    // Added near first, so only the sorting can put the far box first.
    AddShape("Near", engine::Shape::Box, {0, 0, 0}, kRed);
    AddShape("Far", engine::Shape::Box, {0, 0, 10}, kGreen, glm::vec3(4.0f));
    const auto& drawn = Record();
    ASSERT_EQ(drawn.triangleCount(), 4u);
    EXPECT_GT(drawn.world.front().color.g, 0.0f) << "the far box comes first";
    EXPECT_GT(drawn.world.back().color.r, 0.0f) << "the near box comes last";
}

TEST_F(RenderTest, GroundReachingBehindTheCameraIsCutAtTheNearPlaneNotDropped) {
    cameraObject->transform().SetPosition({0, 2, 0});
    AddShape("Ground", engine::Shape::Plane, {0, 0, 0}, kGreen, {2000, 1, 2000});
    const auto& drawn = Record();
    const auto* ground = drawn.FindShape("/Ground");
    ASSERT_NE(ground, nullptr);
    for (const auto& vertex : drawn.world) {
        EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
    }
    // It covers the lower half of the screen from the bottom edge to the horizon.
    EXPECT_LE(ground->screenBounds.min.y, 0.0f);
    EXPECT_NEAR(ground->screenBounds.max().y, 360.0f, 3.0f);
    EXPECT_LE(ground->screenBounds.min.x, 0.0f);
    EXPECT_GE(ground->screenBounds.max().x, 1280.0f);
}

// High above wide ground, as a chase camera flies: the ground's triangles reach from behind the camera to
// far ahead. They stay within a screen's width of the picture, so the rasteriser fills them, and they are
// painted under a shape that floats between the camera and the ground.
TEST_F(RenderTest, WideGroundSeenFromHighUpIsPaintedWholeAndUnderWhatFloatsAboveIt) {
    cameraObject->transform().SetPosition({0, 15, -10});
    cameraObject->transform().LookAt({0, 12, 0});
    AddShape("Ground", engine::Shape::Plane, {0, 0, 200}, kGreen, {600, 1, 800});
    AddShape("Box", engine::Shape::Box, {0, 12, 0}, kRed, glm::vec3(2.0f));
    const auto& drawn = Record();
    for (const auto& vertex : drawn.world) {
        EXPECT_GE(vertex.position.x, -1280.0f);
        EXPECT_LE(vertex.position.x, 2560.0f);
        EXPECT_GE(vertex.position.y, -720.0f);
        EXPECT_LE(vertex.position.y, 1440.0f);
    }
    engine::render::Offscreen frame(1280, 720);
    frame.Paint(drawn);
    const glm::vec2 box = drawn.FindShape("/Box")->screenBounds.center();
    EXPECT_GT(frame.PixelAt(static_cast<int>(box.x), 720 - static_cast<int>(box.y)).r, 0.3f) << "the box";
    for (const int x : {20, 640, 1260}) {
        const engine::Color below = frame.PixelAt(x, 710);
        EXPECT_GT(below.g, 0.3f) << "ground at the bottom, x " << x;
        EXPECT_LT(below.r, 0.1f) << "ground at the bottom, x " << x;
    }
}

TEST_F(RenderTest, AParticleEffectShowsSparksAroundItsObjectUntilCleared) {
    engine::SceneObject& object = scene().CreateObject("Splash");
    object.transform().SetPosition({2, 0, 0});
    auto& effect = object.AddComponent<engine::ParticleEffect>();
    Record();
    EXPECT_TRUE(list.effects.empty()) << "not played yet";
    effect.Play();
    Record();
    ASSERT_EQ(list.effects, std::vector<std::string>{"/Splash"});
    ASSERT_GT(list.triangleCount(), 0u);
    const glm::vec3 centre = camera->WorldToScreenPoint({2, 0, 0});
    for (const auto& vertex : list.world)
        EXPECT_LT(glm::distance(vertex.position, glm::vec2(centre)), 100.0f) << "near the effect's object";
    effect.Stop();
    Record();
    EXPECT_FALSE(list.effects.empty()) << "stopping leaves the particles out";
    effect.Clear();
    Record();
    EXPECT_TRUE(list.effects.empty());
    EXPECT_EQ(list.triangleCount(), 0u);
}

TEST_F(RenderTest, WithoutACameraOnlyTheUiIsDrawnOverBlack) {
    AddShape("Box", engine::Shape::Box, {0, 0, 0}, kRed);
    camera->SetEnabled(false);
    const auto& drawn = Record();
    EXPECT_TRUE(drawn.world.empty());
    EXPECT_EQ(drawn.background, engine::Color::Black());
}

}  // namespace
