// The water volume's splash, shown where a splashing object enters.
#include <gtest/gtest.h>

#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/WaterSplash.h"
#include "tests/support/EngineFixture.h"

namespace {

class WaterSplashTest : public testing_support::EngineTest {
protected:
    WaterSplashTest() {
        auto& water = scene().CreateObject("Water");
        auto& volume = water.AddComponent<engine::BoxCollider>();
        volume.SetSize({20, 2, 20});
        volume.SetTrigger(true);
        splash = &scene().CreateObject("Splash", false);
        splash->transform().SetPosition({-7, 0, 0});
        water.AddComponent<WaterSplash>().SplashPar = splash;
    }
    // A kinematic ball on `layer` above the water, then moved into it at `x`.
    void DropIn(int layer, float x) {
        auto& ball = scene().CreateObject("Ball");
        ball.SetLayer(layer);
        ball.transform().SetPosition({x, 10, 0});
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        ball.AddComponent<engine::Rigidbody>().SetKinematic(true);
        RunFrames(3);
        EXPECT_FALSE(splash->activeSelf());
        ball.transform().SetPosition({x, 0.5f, 0});
        RunFrames(3);
    }
    engine::SceneObject* splash = nullptr;
};

TEST_F(WaterSplashTest, AnObjectOnTheSplashingLayerSplashesWhereItEnters) {
    DropIn(20, 4);
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_EQ(splash->transform().position(), glm::vec3(4, 0.5f, 0));
}

TEST_F(WaterSplashTest, AnObjectOnAnotherLayerSplashesWhereTheEffectLastWas) {
    DropIn(0, 4);
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_EQ(splash->transform().position(), glm::vec3(-7, 0, 0));
}

}  // namespace
