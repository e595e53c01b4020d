// The defence camera rig: panning and zooming stay inside the level's bounds on every screen shape.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "game/defence/input/DefenceCameraRig.h"
#include "tests/support/EngineFixture.h"

namespace {

using TowerDefense::Input::DefenceCameraRig;

class CameraRigTest : public testing_support::EngineTest {
protected:
    // Loads a new scene on each call, so no pan or zoom carries over from one case to the next.
    // The screen size is set before the rig is activated, because the clamping depends on the
    // screen's shape.
    DefenceCameraRig& MakeRig(glm::vec2 screen) {
        LoadScene("Rig", [](engine::Scene&) {});
        engine().input().SetScreenSize(screen);
        engine::SceneObject& object = scene().CreateObject("Camera", false);
        object.AddComponent<engine::Camera>().fieldOfView = 55;
        auto& rig = object.AddComponent<DefenceCameraRig>();
        // The bounds are x from -15 to 15 and z from -10 to 20, a square of 30 m. The starting
        // focus (0, 0, 5) is its middle.
        rig.boundsMin = {-15, -10};
        rig.boundsMax = {15, 20};
        rig.minDistance = 4;
        rig.maxDistance = 40;
        rig.distance = 8;
        rig.focus = {0, 0, 5};
        rig.pitch = 60;
        object.SetActive(true);
        return rig;
    }

    // Where the screen's corners meet the ground (y = 0).
    static std::vector<glm::vec3> GroundCorners(const DefenceCameraRig& rig, glm::vec2 screen) {
        const auto* camera = rig.GetComponent<engine::Camera>();
        std::vector<glm::vec3> corners;
        for (glm::vec2 at : {glm::vec2(0, 0), glm::vec2(screen.x, 0), glm::vec2(0, screen.y), screen}) {
            const engine::Ray ray = camera->ScreenPointToRay({at, 0}, screen);
            // A ray that is level or points upward never meets the ground ahead, and the division
            // below would give an infinite or negative length. EXPECT is used because ASSERT
            // cannot return from a function with a result.
            EXPECT_LT(ray.direction.y, 0) << "a corner looks above the horizon";
            // Solves origin.y + t * direction.y = 0 for t. A camera 6.93 m up with a direction.y
            // of -0.866 gives t = 8.
            corners.push_back(ray.origin + ray.direction * (-ray.origin.y / ray.direction.y));
        }
        return corners;
    }
};

TEST_F(CameraRigTest, PanAndZoomNeverShowBeyondTheBounds) {
    struct Case {
        const char* what;
        glm::vec2 pan;           // pixels, applied in one move
        float zoom;              // distance factor
        float expectedDistance;  // < 0: whatever the bounds allow (then some corner touches them)
    };
    // A factor of 0.01 asks for 0.08 m and is held at the minimum of 4. A factor of 100 asks for
    // 800 m, and the bounds stop it before even the maximum of 40, so no fixed distance is
    // expected.
    const Case cases[] = {
        {"resting in the middle", {0, 0}, 1, 8},
        {"dragged far to the left", {-5000, 0}, 1, 8},
        {"dragged far to the right", {5000, 0}, 1, 8},
        {"dragged far up", {0, 5000}, 1, 8},
        {"dragged far down", {0, -5000}, 1, 8},
        {"dragged into a corner", {4000, -4000}, 1, 8},
        {"zoomed in past the nearest", {0, 0}, 0.01f, 4},
        {"zoomed out past what the bounds hold", {0, 0}, 100, -1},
        {"zoomed out in a corner", {-4000, 4000}, 3, -1},
    };
    // Wide, upright and extra-wide screens: the width of the view changes with the shape, so a
    // different side of the bounds may be the one that limits it.
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(2400, 1080)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " on " << screen.x << "x" << screen.y);
            DefenceCameraRig& rig = MakeRig(screen);
            rig.Pan(c.pan);
            rig.Zoom(c.zoom);
            if (c.expectedDistance > 0) {
                EXPECT_NEAR(rig.distance, c.expectedDistance, 1e-4f);
            }
            bool touches = false;
            for (const glm::vec3& corner : GroundCorners(rig, screen)) {
                EXPECT_GE(corner.x, -15.01f);
                EXPECT_LE(corner.x, 15.01f);
                EXPECT_GE(corner.z, -10.01f);
                EXPECT_LE(corner.z, 20.01f);
                // A corner counts as touching within 0.01 m of an edge, the same margin by which
                // the checks above let it overshoot.
                touches |= corner.x < -14.99f || corner.x > 14.99f || corner.z < -9.99f || corner.z > 19.99f;
            }
            // Zooming in without a pan shrinks a centred view, so that case has to stay clear of
            // the edges, like the resting one.
            const bool pushed = c.pan != glm::vec2(0) || c.expectedDistance < 0;
            EXPECT_EQ(touches, pushed) << "a clamped view rests against the bounds, a free one does not";
        }
    }
}

TEST_F(CameraRigTest, DraggingMovesTheGroundWithThePointer) {
    const glm::vec2 screen(1280, 720);
    DefenceCameraRig& rig = MakeRig(screen);
    const glm::vec3 before = rig.focus;
    rig.Pan({100, 0});  // the ground follows the finger to the right: the view moves left
    EXPECT_LT(rig.focus.x, before.x);
    EXPECT_NEAR(rig.focus.z, before.z, 1e-4f);
    rig.Pan({0, 100});  // ground pulled up the screen: the view moves towards the camera's side
    EXPECT_LT(rig.focus.z, before.z);
    // The camera sits `distance` back from the focus along its own forward direction. This checks
    // that Pan moved the transform along with the focus.
    const glm::vec3 expectedCamera = rig.focus - rig.transform().forward() * rig.distance;
    EXPECT_NEAR(glm::distance(rig.transform().position(), expectedCamera), 0, 1e-3f);
}

TEST_F(CameraRigTest, ACameraThatSeesTheHorizonIsReportedAndKeptOverTheBounds) {
    DefenceCameraRig& rig = MakeRig({1280, 720});
    // Half of the 55 degree field of view is 27.5, so at pitch 10 the top of the view points 17.5
    // degrees above the horizon and its corners have no ground point to clamp.
    rig.pitch = 10;
    rig.Pan({-90000, 0});
    EXPECT_TRUE(logs.Contains("sees the horizon at pitch 10: pitch it further down"));
    // With no corners to go by, the focus itself is held at the bounds: the huge drag to the left
    // pushes the view right, to x = 15.
    EXPECT_NEAR(rig.focus.x, 15, 1e-4f);
}

}  // namespace
