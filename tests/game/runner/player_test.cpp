// The runner's craft: flight inside the tunnel, score by distance and by obstacle, acceleration, pickups,
// death; and the camera's clamp inside the tunnel.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"
#include "game/runner/CameraController.h"
#include "game/runner/Character.h"
#include "game/runner/CoinManager.h"
#include "game/runner/PlayerController.h"
#include "game/runner/ScoreManager.h"
#include "tests/game/runner/RunnerFixture.h"

namespace _Vantor {

// Reaches the craft's private flight state.
struct PlayerProbe {
    // Runs the trigger step directly, so a test needs only a tagged object with a collider and no
    // physics contact.
    static void TouchTrigger(PlayerController& player, engine::Collider& other) {
        player.TriggerEnterStep(other);
    }
    static float SizeX(const PlayerController& player) { return player.sizeX; }
    // Sets the tunnel's size by hand, since the player tests build no road to take it from.
    static void SetRoad(PlayerController& player, float width, float height) {
        player.sizeXRoad = width;
        player.sizeYRoad = height;
    }
};

}  // namespace _Vantor

namespace {

using _Vantor::GameState;
using _Vantor::PlayerController;
using _Vantor::PlayerProbe;

// Puts the craft in a scene with a score keeper, a coin counter and a death effect tagged
// "ParticleSystem". The manager and the controller are linked before the first frame runs, so each
// test starts with a craft that has been set up but is not yet flying.
class PlayerTest : public testing_support::RunnerTest {
protected:
    PlayerTest() {
        scores = &scene().CreateObject("Score").AddComponent<_Vantor::ScoreManager>();
        coins = &scene().CreateObject("Coins").AddComponent<_Vantor::CoinManager>();
        engine::SceneObject& effect = scene().CreateObject("Death");
        effect.SetTag("ParticleSystem");
        effect.AddComponent<engine::ParticleEffect>();
        engine::SceneObject& craft = scene().CreateObject("Craft");
        craft.AddComponent<_Vantor::Character>().charColor = {0.2f, 0.4f, 0.6f, 0.3f};
        // The body's scale is the craft's size: width 1 and height 0.5 enter the tunnel limits
        // checked below.
        craft.CreateChild("Body").transform().SetLocalScale({1, 0.5f, 2});
        craft.CreateChild("Trail").AddComponent<engine::TrailRenderer>();
        player = &craft.AddComponent<PlayerController>();
        manager->playerController = player;
        RunFrames(1);
    }
    void Play() {
        manager->StartGame();
        // Long enough to outlast the craft's own delay after the game starts, so the craft is
        // moving when this returns.
        RunSeconds(0.2);
    }
    _Vantor::ScoreManager* scores = nullptr;
    _Vantor::CoinManager* coins = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(PlayerTest, AtTheStartTheCraftTakesItsSizeTheMinimumSpeedAndItsColours) {
    EXPECT_FLOAT_EQ(PlayerProbe::SizeX(*player), 1.0f);
    EXPECT_FLOAT_EQ(player->speed, manager->minMoveSpeed);
    ASSERT_TRUE(player->particle);
    // The character's own alpha of 0.3 is replaced: the effect gets 1, and the trail runs from 0.7
    // to 0.
    EXPECT_EQ(player->particle->startColor, engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    const auto* trail = player->sceneObject().FindChild("Trail")->GetComponent<engine::TrailRenderer>();
    EXPECT_EQ(trail->startColor, engine::Color(0.2f, 0.4f, 0.6f, 0.7f));
    EXPECT_EQ(trail->endColor, engine::Color(0.2f, 0.4f, 0.6f, 0.0f));
}

TEST_F(PlayerTest, TheCraftWaitsForPlayAndForItsDelay) {
    RunSeconds(0.5);
    EXPECT_EQ(player->transform().position().z, 0.0f);
    Play();
    EXPECT_GT(player->transform().position().z, 0.0f);
}

TEST_F(PlayerTest, SteeringMovesOnlySidewaysAndAFourWideTunnelKeepsAOneWideCraftWithinOneAndAHalf) {
    PlayerProbe::SetRoad(*player, 4, 4);
    // Starts above the limit of 1.75, so the height check below shows that flying pulls the craft
    // back inside, even though steering never changes its height.
    player->transform().SetPosition({0, 3, 0});
    // Each value is held for 600 steps of 1/60 s, ten seconds in all, which is enough to reach the
    // wall. The limit is (4 - 1) / 2 = 1.5, and repeating 1 shows that pushing on against the wall
    // moves the craft no further.
    for (const float touchX : {1.0f, 1.0f, -1.0f}) {
        for (int i = 0; i < 600; ++i)
            player->Fly(touchX, 1.0f / 60);
        EXPECT_FLOAT_EQ(player->transform().position().x, 1.5f * touchX);
    }
    EXPECT_FLOAT_EQ(player->transform().position().y, 1.75f);  // (4 - 0.5) / 2
    const float x = player->transform().position().x;
    player->Fly(0, 1.0f / 60);
    EXPECT_EQ(player->transform().position().x, x);
}

TEST_F(PlayerTest, DistanceScoreGivesOneStepPerDistanceFromTheLastStep) {
    manager->_distanceGetScore = 5;
    manager->_plusScore = 3;
    // With a step of 5, only the visits to 5.0 and 10.0 pay 3 points each. 4.9 and 9.9 fall short,
    // and 12.0 is just 2 past the last step, so the total is 6.
    for (const float z : {0.0f, 4.9f, 5.0f, 9.9f, 10.0f, 12.0f}) {
        player->transform().SetPosition({0, 0, z});
        // Zero steering and zero time keep the craft where it was put, so only the scoring at that
        // position takes effect.
        player->Fly(0, 0);
    }
    EXPECT_EQ(scores->Score, 6);
}

TEST_F(PlayerTest, DistanceAccelerationIsClampedToTheSpeedBounds) {
    manager->minMoveSpeed = 10;
    manager->maxMoveSpeed = 20;
    manager->accelIndex = 0.01f;
    struct Case {
        float z, speed;
    };
    // The speed is the minimum plus distance times accelIndex: at 500 it is 10 + 5 = 15 and at
    // 1000 it is 20. At 5000 the sum of 60 is cut to 20, and at -300 the sum of 7 is raised to 10.
    for (const Case& c : {Case{0, 10}, Case{500, 15}, Case{1000, 20}, Case{5000, 20}, Case{-300, 10}}) {
        player->transform().SetPosition({0, 0, c.z});
        player->Fly(0, 0);
        EXPECT_FLOAT_EQ(player->speed, c.speed) << c.z;
    }
}

TEST_F(PlayerTest, PassingAnObstacleScoresAndAcceleratesInObstacleModes) {
    manager->_scoreMode = _Vantor::ScoreMode::Obstacle;
    manager->_accelMode = _Vantor::AccelerationMode::Obstacle;
    manager->minMoveSpeed = 3;
    manager->maxMoveSpeed = 3.25f;
    manager->accelIndex = 0.1f;
    player->speed = 3;
    engine::SceneObject& gate = scene().CreateObject("Gate");
    gate.SetTag("Enemy");
    auto& trigger = gate.AddComponent<engine::BoxCollider>();
    // Each entry adds accelIndex, and the third would give 3.3 but stops at the maximum of 3.25.
    // The same gate is used three times, so scoring goes by entries, not by distinct obstacles.
    for (const float expected : {3.1f, 3.2f, 3.25f}) {
        PlayerProbe::TouchTrigger(*player, trigger);
        EXPECT_FLOAT_EQ(player->speed, expected);
    }
    EXPECT_EQ(scores->Score, 3);
}

TEST_F(PlayerTest, ACoinPaysOneRunnerCoinAndGoes) {
    engine::SceneObject& coin = scene().CreateObject("Coin");
    coin.SetTag("Gold");
    auto& trigger = coin.AddComponent<engine::BoxCollider>();
    // The payment is measured against this count, so the counter need not start at zero.
    const int before = coins->Coins();
    PlayerProbe::TouchTrigger(*player, trigger);
    // The coin's removal is completed by running a frame.
    RunFrames(1);
    EXPECT_EQ(coins->Coins(), before + 1);
    EXPECT_TRUE(coin.destroyed());
}

TEST_F(PlayerTest, HittingAnObstacleRaisesPlayerDiedPlaysTheEffectAndRemovesTheCraft) {
    int died = 0;
    PlayerController::PlayerDied.Add(this, [&died] { ++died; });
    engine::SceneObject& block = scene().CreateObject("Block");
    block.SetTag("Enemy");
    // Stands straight ahead of the craft, close enough to be hit within the second of flight
    // below.
    block.transform().SetPosition({0, 0, 1.5f});
    block.AddComponent<engine::BoxCollider>();
    player->sceneObject().AddComponent<engine::BoxCollider>();
    auto& body = player->sceneObject().AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    // These references outlive the craft: once it is removed, its own turns false, and the effect
    // can no longer be reached through player.
    engine::Ref<engine::SceneObject> craft(player->sceneObject());
    engine::Ref<engine::ParticleEffect> effect(player->particle.get());
    Play();
    RunSeconds(1);
    // The event is shared by all controllers and the handler holds a reference to a local counter,
    // so it must be taken off before the test returns.
    PlayerController::PlayerDied.RemoveAll(this);
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(craft);
    EXPECT_EQ(effect->playCount(), 1);
    // The effect is moved to where the craft was hit, short of the block's centre at 1.5.
    EXPECT_LT(effect->transform().position().z, 1.5f);
}

TEST(CameraClamp, TheTargetStaysHalfAUnitInsideTheWallsAndWithinAQuarterOfTheHeight) {
    struct Case {
        glm::vec3 craft, offset, expected;
    };
    const Case cases[] = {
        {{0, 0, 10}, {0, 1, -4}, {0, 1, 6}},      {{3, 0, 0}, {0, 0, -4}, {1.5f, 0, -4}},
        {{-3, 0, 0}, {0, 0, -4}, {-1.5f, 0, -4}}, {{0, 2, 0}, {0, 1, -4}, {0, 1, -4}},
        {{0, -2, 0}, {0, 0, -4}, {0, -1, -4}},
    };
    // The offset is added before clamping. Sideways the limit is 4 / 2 - 0.5 = 1.5, in height it
    // is 4 / 4 = 1, so a craft at height 2 with offset 1 gives 3, cut to 1. Depth is never
    // limited: 10 - 4 = 6.
    for (const Case& c : cases)
        EXPECT_EQ(_Vantor::CameraController::ClampedTarget(c.craft, c.offset, 4, 4), c.expected)
            << c.craft.x << " " << c.craft.y;
}

}  // namespace
