// Static colliders: the world re-reads only those whose objects changed, however many there are.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, StepsLeaveStaticCollidersAloneUntilOneChanges) {
    constexpr int kTiles = 10000;
    std::vector<engine::SceneObject*> tiles;
    for (int i = 0; i < kTiles; ++i) {
        tiles.push_back(&Make("Tile", {(i % 100) * 2.0f, 0, (i / 100) * 2.0f}));
        Box(*tiles.back(), {1, 1, 1});
    }
    engine::SceneObject& flyer = Make("Flyer", {0, 3, 0});
    Sphere(flyer, 0.5f);
    Body(flyer, false, false).SetVelocity({5, 0, 0});

    RunSteps(1);
    const std::uint64_t built = world().staticReads();
    EXPECT_EQ(built, static_cast<std::uint64_t>(kTiles));
    RunSteps(50);
    EXPECT_EQ(world().staticReads(), built);
    EXPECT_GT(flyer.transform().position().x, 4.0f);

    // One tile moved: that one is read, and stands where it was put.
    tiles[5]->transform().SetPosition({-40, 0, 0});
    RunSteps(1);
    EXPECT_EQ(world().staticReads(), built + 1);
    const auto hit = world().Raycast({-40, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->sceneObject(), tiles[5]);
}

TEST_F(PhysicsTest, StaticColliderMovedToAnotherLayerMeetsBodiesByItsNewLayer) {
    world().IgnoreLayerCollision(0, 3);
    engine::SceneObject& gate = Make("Gate", {0, 0, 0}, 3);
    Box(gate, {2, 2, 2}, true);
    auto& recorder = gate.AddComponent<ContactRecorder>();
    engine::SceneObject& dragon = Make("Dragon", {0, 0, 0});
    Sphere(dragon, 0.5f);
    Body(dragon, true, false);

    RunSteps(2);
    EXPECT_EQ(recorder.Count("enter"), 0);
    gate.SetLayer(4);
    RunSteps(1);
    EXPECT_EQ(recorder.Count("enter"), 1);
}

TEST_F(PhysicsTest, StaticCollidersUnderAMovedParentMoveWithIt) {
    engine::SceneObject& platform = Make("Platform", {0, 0, 0});
    engine::SceneObject& step = platform.CreateChild("Step");
    step.transform().SetLocalPosition({0, 0, 5});
    Box(step, {1, 1, 1});
    RunSteps(1);
    platform.transform().SetPosition({20, 0, 0});
    RunSteps(1);
    const auto hit = world().Raycast({20, 5, 5}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->sceneObject(), &step);
    EXPECT_FALSE(world().Raycast({0, 5, 5}, {0, -1, 0}));
}

}  // namespace
}  // namespace physics_test
