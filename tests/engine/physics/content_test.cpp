// Colliders and bodies read from a scene file, and the level-design component that takes checkpoints.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/content/ContentFolder.h"
#include "engine/content/FieldText.h"
#include "engine/physics/DeactivateOnTag.h"
#include "engine/render/ParticleEffect.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// The numbers are chosen to be checked by hand. The ground's top is at y = -0.5 + 0.5 = 0, so the
// ball of radius 0.5 comes to rest at y = 0.5. The checkpoint's box is centred at z = 10 + 0.5 and
// 1 deep, so it covers z = 10 to 11. The checkpoint names no tag, yet the tests expect the
// "Player" dragon to take it, while the star asks for "Enemy".
const char* const kLevel = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "engine::BoxCollider", "size": [20, 1, 20]}]},
  {"name": "Ball", "position": [0, 3, 0],
   "components": [{"type": "engine::SphereCollider", "radius": 0.5},
                  {"type": "engine::Rigidbody", "mass": 2}]},
  {"name": "Dragon", "tag": "Player", "position": [5, 1, 0],
   "components": [{"type": "engine::Rigidbody", "isKinematic": true, "useGravity": false}],
   "children": [{"name": "Body", "components": [
     {"type": "engine::CapsuleCollider", "radius": 0.5, "height": 3, "direction": 2}]}]},
  {"name": "Checkpoint", "position": [5, 1, 10],
   "components": [{"type": "engine::BoxCollider", "isTrigger": true, "size": [4, 4, 1], "center": [0, 0, 0.5]},
                  {"type": "engine::DeactivateOnTag",
                   "onTaken": [{"target": "burst", "component": "ParticleEffect", "op": "Play"}]}]},
  {"name": "Burst", "id": "burst", "components": [{"type": "ParticleEffect"}]},
  {"name": "Star", "position": [0, 1, 10],
   "components": [{"type": "engine::SphereCollider", "isTrigger": true, "radius": 1},
                  {"type": "engine::DeactivateOnTag", "tag": "Enemy"}]}
]})";

// Starts each test from kLevel as parsed from disk, so the tests cover the reading of fields as
// well as the physics.
class PhysicsContentTest : public PhysicsTest {
protected:
    // The order matters: the file must exist and the content folder must be in use before LoadNow
    // looks up "Level" by name. A constructor cannot use ASSERT, so a failed load is reported but
    // does not stop the test.
    PhysicsContentTest() {
        const auto root = dataFolder() / "content";
        std::filesystem::create_directories(root / "scenes");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the load reads it.
        std::ofstream(root / "scenes/Level.json") << kLevel;
        engine::content::UseContentFolder(engine(), std::make_shared<engine::content::ContentFolder>(root));
        EXPECT_TRUE(engine().scenes().LoadNow("Level"));
        g_fixedStep = 0;
        scene().CreateObject("Clock").AddComponent<StepCounter>();
    }
};

TEST_F(PhysicsContentTest, SceneFileBuildsCollidersAndBodies) {
    engine::SceneObject& ball = *scene().Find("Ball");
    EXPECT_EQ(ball.GetComponent<engine::Rigidbody>()->mass(), 2);
    EXPECT_FALSE(ball.GetComponent<engine::Collider>()->isTrigger());
    RunSteps(150);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

    const auto* capsule = scene().Find("Dragon/Body")->GetComponent<engine::CapsuleCollider>();
    EXPECT_EQ(capsule->direction(), engine::CapsuleCollider::Z);
    // The capsule sits on the child and the body on its parent, so the link has to be found up the
    // hierarchy.
    EXPECT_EQ(capsule->attachedRigidbody(), scene().Find("Dragon")->GetComponent<engine::Rigidbody>());
}

TEST_F(PhysicsContentTest, TaggedObjectEnteringTakesTheCheckpointAndNoOtherTag) {
    engine::SceneObject& dragon = *scene().Find("Dragon");
    RunSteps(2);
    EXPECT_TRUE(scene().Find("Checkpoint")->activeSelf());
    // The capsule reaches 1.5 ahead of the dragon; the checkpoint's box starts at z = 10.
    dragon.transform().SetPosition({5, 1, 8.6f});
    // The capsule's tip is now at z = 8.6 + 1.5 = 10.1, only 0.1 inside the box, so a wrong
    // height, direction or centre read from the file would show here.
    RunSteps(1);
    EXPECT_FALSE(scene().Find("Checkpoint")->activeSelf());
    const auto* taken = scene().Find("Burst")->GetComponent<engine::ParticleEffect>();
    EXPECT_EQ(taken->playCount(), 1);  // its onTaken list ran once

    dragon.transform().SetPosition({0, 1, 10});  // into the star, which waits for "Enemy"
    RunSteps(2);
    EXPECT_TRUE(scene().Find("Star")->activeSelf());
    EXPECT_EQ(taken->playCount(), 1);
}

TEST_F(PhysicsContentTest, FieldsWrittenByAScriptTakeEffectAtTheNextStep) {
    engine::SceneObject& ground = *scene().Find("Ground");
    RunSteps(1);
    engine::content::SetFieldText(ground, "engine::BoxCollider", "size", "[20, 1, 40]");
    RunSteps(1);
    // With the old size the ground ended at z = 10 and this ray at z = 15 would miss; a depth of
    // 40 takes it to z = 20.
    EXPECT_TRUE(world().Raycast({0, 5, 15}, {0, -1, 0}));

    engine::SceneObject& ball = *scene().Find("Ball");
    engine::content::SetFieldText(ball, "engine::Rigidbody", "mass", "0");
    engine::content::SetFieldText(ball, "engine::Rigidbody", "useGravity", "false");
    ball.transform().SetPosition({0, 10, 0});
    // The ball has been falling for two steps; without this it would keep that speed and drift
    // from y = 10 even with gravity off.
    ball.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0});
    RunSteps(10);
    EXPECT_TRUE(logs.Contains("The rigid body on 'Ball' has mass 0; it moves as if it had mass 1"));
    // The replacement is visible to callers too: mass() gives 1, not the 0 that was written.
    EXPECT_EQ(ball.GetComponent<engine::Rigidbody>()->mass(), 1);
    EXPECT_NEAR(ball.transform().position().y, 10, 0.01f);

    engine::content::SetFieldText(ball, "engine::Rigidbody", "isKinematic", "true");
    ball.AddComponent<Mover>().perStep = {0.1f, 0, 0};
    RunSteps(10);
    // A kinematic body's velocity comes from how far it was moved: 0.1 in a step of 0.02 s is 5
    // per second.
    EXPECT_NEAR(ball.GetComponent<engine::Rigidbody>()->velocity().x, 5, 1e-3f);
}

}  // namespace
}  // namespace physics_test
