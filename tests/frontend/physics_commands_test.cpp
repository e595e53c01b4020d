// The script commands of physics: placing an object and checking that two objects' colliders overlap.
#include <gtest/gtest.h>

#include "engine/object/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "frontend/scenario/ScenarioRunner.h"
#include "tests/frontend/ScriptFixture.h"

namespace frontend::scenario {
namespace {

// Puts two sphere colliders in a scene, far enough apart not to touch, then moves one by script
// and asks whether they overlap. Run answers with an empty text on success and with the failure
// otherwise, so the same check is seen both failing and passing.
class PhysicsCommandsTest : public testing_support::ScriptTest {
protected:
    PhysicsCommandsTest() {
        StartIn("Yard", [](engine::Scene& scene) {
            scene.CreateObject("Ball").AddComponent<engine::SphereCollider>();
            auto& post = scene.CreateObject("Post");
            post.transform().SetPosition({10, 0, 0});
            // Post is a trigger and Ball is not, so the overlap check has to count triggers as
            // well.
            post.AddComponent<engine::SphereCollider>().SetTrigger(true);
        });
    }
};

TEST_F(PhysicsCommandsTest, MovingAnObjectMakesItOverlapAnother) {
    EXPECT_EQ(Run("expect overlaps /Ball /Post\n"),
              "t.scn:1: expect overlaps /Ball /Post: expected their colliders to overlap, found them apart");
    // At x = 9.5 Ball's centre is half a unit from Post's. Both orders are asked because the
    // answer must not depend on which object is named first.
    EXPECT_EQ(Run("move /Ball 9.5 0 0\nexpect overlaps /Ball /Post\nexpect overlaps /Post /Ball\n"), "");
    EXPECT_EQ(m_game->engine().scenes().Find("/Ball")->transform().position(), glm::vec3(9.5f, 0, 0));
}

TEST_F(PhysicsCommandsTest, BadShapesAndPathsAreNamed) {
    // The path and two numbers make three arguments, one short of a full position.
    EXPECT_NE(Run("move /Ball 1 2\n").find("'move' takes 4 arguments"), std::string::npos);
    EXPECT_NE(Run("move /Ball 1 two 3\n").find("'two'"), std::string::npos);
    EXPECT_NE(Run("expect overlaps /Ball /Nowhere\n").find("/Nowhere"), std::string::npos);
}

}  // namespace
}  // namespace frontend::scenario
