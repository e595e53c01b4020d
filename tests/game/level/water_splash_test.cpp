// The water volume's splash, shown where a splashing object enters, and the splash effect that ends itself.
#include <gtest/gtest.h>

#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "game/level/SplashEffect.h"
#include "game/level/WaterSplash.h"
#include "tests/support/EngineFixture.h"

namespace {

// Sets up a trigger volume with an inactive splash object and lets balls enter it. Each test calls
// DropIn, which first proves that the splash is hidden and then moves the ball into the water, so
// whatever shows afterwards comes from that entry.
class WaterSplashTest : public testing_support::EngineTest {
protected:
    WaterSplashTest() {
        auto& water = scene().CreateObject("Water");
        auto& volume = water.AddComponent<engine::BoxCollider>();
        volume.SetSize({20, 2, 20});
        volume.SetTrigger(true);
        splash = &scene().CreateObject("Splash", false);
        // A spot where no test drops a ball, so the position tells whether the splash was moved.
        splash->transform().SetPosition({-7, 0, 0});
        water.AddComponent<WaterSplash>().SplashPar = splash;
    }
    // A kinematic ball on `layer` above the water, then moved into it at `x`.
    void DropIn(int layer, float x) {
        auto& ball = scene().CreateObject("Ball");
        ball.SetLayer(layer);
        ball.transform().SetPosition({x, 10, 0});
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        // Kinematic, so gravity leaves the ball at height 10 until SetPosition puts it into the
        // volume.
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
    // The layer decides where the splash shows, not whether it does: on layer 0 it appears at the
    // old x of -7.
    DropIn(0, 4);
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_EQ(splash->transform().position(), glm::vec3(-7, 0, 0));
}

TEST_F(WaterSplashTest, TheSplashPlaysSpreadsAndEndsItselfEachTimeItShows) {
    splash->transform().SetLocalScale({2, 0.1f, 2});
    auto& effect = splash->AddComponent<SplashEffect>();
    effect.seconds = 0.5f;
    // Width grows from 2 toward 2 * 3 = 6, so a few frames into the half second it must lie
    // strictly between them. The height of 0.1 stays.
    effect.growth = 3;
    auto& particles = splash->AddComponent<engine::ParticleEffect>();
    for (int time = 1; time <= 2; ++time) {
        DropIn(20, 4);  // shown for the frames since the ball entered
        EXPECT_TRUE(splash->activeSelf());
        EXPECT_EQ(particles.playCount(), time);
        EXPECT_TRUE(particles.hasParticles());
        const glm::vec3 spread = splash->transform().localScale();
        EXPECT_GT(spread.x, 2);
        EXPECT_LT(spread.x, 6);
        EXPECT_FLOAT_EQ(spread.y, 0.1f);
        // Added to the frames already run since the entry, this passes the effect's 0.5 s.
        RunSeconds(0.5);
        EXPECT_FALSE(splash->activeSelf());
        EXPECT_FALSE(particles.hasParticles());
        // Removes the old ball, so that the next round has a single object of that name and a
        // fresh entry into the water.
        engine::DestroyNow(*scene().Find("Ball"));
    }
    // Both rounds widened the object, so a start from the current scale instead of the scene's
    // would show here.
    splash->SetActive(true);  // shown again: from its scene width
    EXPECT_EQ(splash->transform().localScale(), glm::vec3(2, 0.1f, 2));
}

}  // namespace
