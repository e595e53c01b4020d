// Layer pairs a scene keeps apart: ignored while its settings are enabled, meeting again after.
#include "engine/physics/PhysicsLayerSettings.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ASceneKeepsItsLayerPairsApartWhileItsSettingsAreOn) {
    engine::SceneObject& object = Make("Layers", {0, 0, 0});
    object.SetActive(false);
    auto& settings = object.AddComponent<engine::PhysicsLayerSettings>();
    settings.ignoredLayerPairs = {{8, 8}, {3, 9}, {40, 2}};
    object.SetActive(true);
    EXPECT_TRUE(world().GetIgnoreLayerCollision(8, 8));
    EXPECT_TRUE(world().GetIgnoreLayerCollision(9, 3));
    EXPECT_FALSE(world().GetIgnoreLayerCollision(8, 3));
    EXPECT_TRUE(logs.Contains("Layers: ignoredLayerPairs names layers 40 and 2; layers go from 0 to 31"));

    // A mover inside a trigger, both on the ignored layer: they meet only once the settings are off.
    engine::SceneObject& zone = Make("Zone", {0, 0, 0}, 8);
    Sphere(zone, 1, true);
    auto& recorder = zone.AddComponent<ContactRecorder>();
    engine::SceneObject& mover = Make("Mover", {0.2f, 0, 0}, 8);
    Sphere(mover, 0.5f);
    Body(mover, true, false);
    RunSteps(2);
    EXPECT_EQ(recorder.Count("enter"), 0);

    object.SetActive(false);
    EXPECT_FALSE(world().GetIgnoreLayerCollision(8, 8));
    EXPECT_FALSE(world().GetIgnoreLayerCollision(3, 9));
    RunSteps(1);
    EXPECT_EQ(recorder.Count("enter"), 1);
}

}  // namespace
}  // namespace physics_test
