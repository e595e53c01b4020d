/*
 * Checks the camera's conversions between world, screen and viewport, and the choice of the main
 * camera. The expected numbers follow from the fixture's camera position and screen size, so
 * changing either there changes them here.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/engine/render/RenderFixture.h"

namespace {

using testing_support::RenderTest;

TEST_F(RenderTest, WorldPointsLandWhereTheCameraLooks) {
    // The origin lies 10 in front of the camera on its axis, so it lands at half of 1280 by 720
    // with its distance as z.
    const glm::vec3 ahead = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(ahead.x, 640, 1e-3);
    EXPECT_NEAR(ahead.y, 360, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    // Right is +X and up is +Y on the screen too (y grows upwards, as in the input).
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, 640);
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, 360);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -20}).z, 0) << "behind the camera";
    // Turned to look along +X, the point on +X is straight ahead.
    cameraObject->transform().SetPosition({0, 0, 0});
    cameraObject->transform().SetEulerAngles({0, 90, 0});
    const glm::vec3 turned = camera->WorldToScreenPoint({5, 0, 0});
    EXPECT_NEAR(turned.x, 640, 1e-2);
    EXPECT_NEAR(turned.z, 5, 1e-4);
    // 640 / 1280 = 0.5 and 180 / 720 = 0.25; the depth passes through unchanged.
    EXPECT_EQ(camera->ScreenToViewportPoint({640, 180, 3}), glm::vec3(0.5f, 0.25f, 3));
}

TEST_F(RenderTest, TheRayThroughAScreenPointPassesThroughTheWorldPointSeenThere) {
    cameraObject->transform().SetEulerAngles({20, -35, 0});
    for (const glm::vec3 point : {glm::vec3(2, 1, 5), glm::vec3(-3, -2, 8), glm::vec3(0, 0, 1)}) {
        const glm::vec3 screen = camera->WorldToScreenPoint(point);
        const engine::Ray ray = camera->ScreenPointToRay(screen);
        const glm::vec3 toPoint = glm::normalize(point - ray.origin);
        // For unit vectors this allows about a quarter of a degree between the ray and the point.
        EXPECT_GT(glm::dot(ray.direction, toPoint), 0.99999f) << point.x << " " << point.y << " " << point.z;
    }
}

TEST_F(RenderTest, TheMainCameraIsTheTaggedOneElseTheFirstEnabled) {
    engine::SceneObject& other = scene().CreateObject("Other");
    auto& second = other.AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), camera);
    cameraObject->SetTag("Untagged");
    EXPECT_EQ(engine::Camera::Main(), camera) << "first enabled";
    other.SetTag(engine::Camera::kMainCameraTag);
    EXPECT_EQ(engine::Camera::Main(), &second);
    // The tag counts only on an active object, so the choice falls back to the first enabled
    // camera.
    other.SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

}  // namespace
