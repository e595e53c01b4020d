// The indicator at the screen's edge that points to the nearest checkpoint left while it is off the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "game/level/CheckpointPointer.h"
#include "tests/support/EngineFixture.h"

namespace {

class CheckpointPointerTest : public testing_support::EngineTest {
protected:
    // A camera at the origin looking along +z, on the default 1280 x 720 screen and its canvas; the pointer
    // keeps 70 units inside the edges, so its marker stands at most 570 across and 290 up from the middle.
    CheckpointPointerTest() {
        auto& camera = scene().CreateObject("Camera");
        camera.SetTag(engine::Camera::kMainCameraTag);
        camera.AddComponent<engine::Camera>();
        auto& hud = scene().CreateObject("Hud");
        hud.AddComponent<engine::Canvas>();
        auto& pointerObject = scene().CreateObject("Pointer");
        pointerObject.SetParent(&hud);
        auto& span = pointerObject.AddComponent<engine::ScreenRect>();
        span.anchorMin = {0, 0};
        span.anchorMax = {1, 1};
        span.size = {0, 0};
        marker = &scene().CreateObject("Marker");
        marker->SetParent(&pointerObject);
        marker->AddComponent<engine::ScreenRect>().size = {64, 64};
        auto& label = scene().CreateObject("Arrow");
        label.SetParent(marker);
        arrow = &label.AddComponent<engine::Text>();
        auto& pointer = pointerObject.AddComponent<CheckpointPointer>();
        pointer.checkpoints = &set;
        pointer.marker = marker;
        pointer.arrow = arrow;
        pointer.margin = 70;
    }
    engine::SceneObject& AddCheckpoint(const glm::vec3& at) {
        auto& checkpoint = scene().CreateObject("Checkpoint", false);
        checkpoint.transform().SetPosition(at);
        checkpoint.AddComponent<Thing>().RuntimeSet = &set;
        checkpoint.SetActive(true);  // joins the set
        return checkpoint;
    }
    ThingRuntimeSet set;
    engine::SceneObject* marker = nullptr;
    engine::Text* arrow = nullptr;
};

TEST_F(CheckpointPointerTest, AnOffScreenCheckpointIsPointedToFromTheEdgeTowardsIt) {
    struct Case {
        const char* where;
        glm::vec3 at;
        glm::vec2 marker;
        std::string arrow;
    };
    const Case cases[] = {
        {"left", {-50, 0, 10}, {-570, 0}, "←"},
        {"right", {50, 0, 10}, {570, 0}, "→"},
        {"above", {0, 50, 10}, {0, 290}, "↑"},
        {"behind", {0, 0, -50}, {0, -290}, "↓"},
        {"behind on the left", {-30, 0, -50}, {-570, 0}, "←"},
        {"up on the right", {40, 40, 10}, {290, 290}, "↗"},  // as far up as right on this screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        engine::SceneObject& checkpoint = AddCheckpoint(c.at);
        RunFrames(1);
        EXPECT_TRUE(marker->activeSelf());
        EXPECT_NEAR(marker->transform().localPosition().x, c.marker.x, 0.5f);
        EXPECT_NEAR(marker->transform().localPosition().y, c.marker.y, 0.5f);
        EXPECT_EQ(arrow->text, c.arrow);
        engine::DestroyNow(checkpoint);
    }
}

TEST_F(CheckpointPointerTest, ItHidesWhileTheNearestCheckpointIsOnScreenOrNoneIsLeft) {
    engine::SceneObject& ahead = AddCheckpoint({0, 0, 50});
    engine::SceneObject& far = AddCheckpoint({-200, 0, 0});  // off screen, but farther
    RunFrames(1);
    EXPECT_FALSE(marker->activeSelf());

    ahead.SetActive(false);  // taken: the far one is the nearest left
    RunFrames(1);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(arrow->text, "←");

    far.SetActive(false);
    RunFrames(1);
    EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
