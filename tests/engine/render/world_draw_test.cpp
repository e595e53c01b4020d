/*
 * Checks what gets recorded for a frame: which meshes, shapes and sparks, with what look and where
 * on the screen. The tests build a small scene, call Record and read either the draw data it
 * returns or the fixture's list, which Record refreshes, so a change to the scene shows only after
 * another Record. One test goes a step further and paints the recorded frame into an Offscreen
 * picture, since coverage and drawing order can only be judged from pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Offscreen.h"
#include "engine/render/ParticleEffect.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using testing_support::RenderTest;
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};

TEST_F(RenderTest, AShapeInSightIsRecordedWhereItsObjectIsWithItsLook) {
    AddShape("Box", engine::Shape::Box, {1, 2, 3}, kRed).GetComponent<engine::ShapeRenderer>()->emissive =
        true;
    const auto& drawn = Record();
    ASSERT_EQ(drawn.meshes.size(), 1u);
    const engine::render::MeshDraw& mesh = drawn.meshes[0];
    // Compared by address: the draw must point at the shared mesh that ShapeMesh hands out, not at
    // a copy with equal triangles.
    EXPECT_EQ(mesh.triangles, &engine::render::ShapeMesh(engine::Shape::Box));
    // glm matrices are stored by column, so column 3 of the model matrix holds the translation.
    EXPECT_EQ(glm::vec3(mesh.model[3]), glm::vec3(1, 2, 3));
    EXPECT_EQ(mesh.color, kRed);
    EXPECT_TRUE(mesh.emissive);
    EXPECT_FALSE(mesh.twoSided);
    const engine::render::ShapeDraw* box = drawn.FindShape("/Box");
    ASSERT_NE(box, nullptr);
    // Six faces of two triangles each.
    EXPECT_EQ(box->triangles, 12u);
    EXPECT_TRUE(box->screenBounds.Contains(glm::vec2(camera->WorldToScreenPoint({1, 2, 3}))));
    EXPECT_TRUE(drawn.hasWorld);
    EXPECT_EQ(drawn.background, camera->backgroundColor);
    EXPECT_EQ(drawn.view.fog, camera->backgroundColor) << "far things fade into the sky";
}

TEST_F(RenderTest, EveryShapeDrawsAndHiddenOnesDoNot) {
    const engine::Shape shapes[] = {engine::Shape::Box, engine::Shape::Sphere, engine::Shape::Cylinder,
                                    engine::Shape::Capsule};
    // The centres land at x -4.5, -1.5, 1.5 and 4.5, so the four stand side by side.
    for (int i = 0; i < 4; ++i)
        AddShape("Shape" + std::to_string(i), shapes[i], {-4.5f + 3.0f * i, 0, 0}, kRed);
    AddShape("Ground", engine::Shape::Plane, {0, -2, 0}, kGreen, {10, 1, 10});
    AddShape("Behind", engine::Shape::Sphere, {0, 0, -20}, kRed);
    // Two ways to hide: here the whole object is inactive, while "Off" stays active and loses only
    // its renderer.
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
    // Four solids and the ground; the count also catches a draw under a path not looked up above.
    EXPECT_EQ(drawn.shapes.size(), 5u);
}

TEST_F(RenderTest, GroundReachingBehindTheCameraIsCutAtTheNearPlaneNotDropped) {
    cameraObject->transform().SetPosition({0, 2, 0});
    AddShape("Ground", engine::Shape::Plane, {0, 0, 0}, kGreen, {2000, 1, 2000});
    const auto& drawn = Record();
    const auto* ground = drawn.FindShape("/Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_TRUE(drawn.meshes[0].twoSided) << "planes are seen from both sides";
    // It covers the lower half of the screen from the bottom edge to the horizon.
    EXPECT_LE(ground->screenBounds.min.y, 0.0f);
    // Screen y grows upwards, so a level camera has its horizon at 720 / 2 = 360. The ground ends
    // at a finite distance, a little short of it, hence the 3 pixels of tolerance.
    EXPECT_NEAR(ground->screenBounds.max().y, 360.0f, 3.0f);
    EXPECT_LE(ground->screenBounds.min.x, 0.0f);
    EXPECT_GE(ground->screenBounds.max().x, 1280.0f);
}

// High above wide ground, as a chase camera flies: the ground reaches from behind the camera to far ahead.
// It is drawn whole, under a shape that floats between the camera and the ground.
TEST_F(RenderTest, WideGroundSeenFromHighUpIsPaintedWholeAndUnderWhatFloatsAboveIt) {
    cameraObject->transform().SetPosition({0, 15, -10});
    // The view drops 3 units over 10, and the box sits exactly at the point looked at.
    cameraObject->transform().LookAt({0, 12, 0});
    AddShape("Ground", engine::Shape::Plane, {0, 0, 200}, kGreen, {600, 1, 800});
    AddShape("Box", engine::Shape::Box, {0, 12, 0}, kRed, glm::vec3(2.0f));
    const auto& drawn = Record();
    const engine::Rect ground = drawn.FindShape("/Ground")->screenBounds;
    EXPECT_GE(ground.min.x, -1280.0f) << "kept within a screen's width of the picture";
    EXPECT_LE(ground.max().y, 1440.0f);
    engine::render::Offscreen frame(1280, 720);
    frame.Paint(drawn);
    const glm::vec2 box = drawn.FindShape("/Box")->screenBounds.center();
    // Screen bounds count y from the bottom but PixelAt counts rows from the top, so y is turned
    // over.
    EXPECT_GT(frame.PixelAt(static_cast<int>(box.x), 720 - static_cast<int>(box.y)).r, 0.3f) << "the box";
    // Near the left edge, the middle and near the right edge, ten rows above the bottom: a missing
    // piece of the clipped ground would show at one of them.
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
    ASSERT_FALSE(list.sparks.empty());
    for (const auto& spark : list.sparks)
        EXPECT_LT(glm::distance(spark.position, glm::vec3(2, 0, 0)), 1.5f) << "near the effect's object";
    // Recorded between Stop and Clear on purpose; otherwise the test could not tell which of the
    // two removes the particles.
    effect.Stop();
    Record();
    EXPECT_FALSE(list.effects.empty()) << "stopping leaves the particles out";
    effect.Clear();
    Record();
    EXPECT_TRUE(list.effects.empty());
    EXPECT_TRUE(list.sparks.empty());
}

TEST_F(RenderTest, WithoutACameraOnlyTheUiIsDrawnOverBlack) {
    AddShape("Box", engine::Shape::Box, {0, 0, 0}, kRed);
    // Only the camera component goes off. The box is still active, so the empty mesh list comes
    // from the missing camera alone.
    camera->SetEnabled(false);
    const auto& drawn = Record();
    EXPECT_FALSE(drawn.hasWorld);
    EXPECT_TRUE(drawn.meshes.empty());
    EXPECT_EQ(drawn.background, engine::Color::Black());
}

}  // namespace
