// Projectile flights in the physics world: straight, homing, wobbling and ballistic shots, and how they
// leave play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "game/defence/weapons/BallisticLauncher.h"
#include "game/defence/weapons/Ballistics.h"
#include "game/defence/weapons/LinearProjectile.h"
#include "tests/game/defence/weapons/WeaponsFixture.h"

namespace weapons_test {
namespace {

using ActionGameFramework::Projectiles::BallisticArcHeight;
using ActionGameFramework::Projectiles::BallisticFireMode;
using ActionGameFramework::Projectiles::LinearProjectile;
using TowerDefense::Towers::TowerLaunchers::BallisticLauncher;

// Gives the angle in degrees, from 0 to 180. Rounding can push the dot product of two unit vectors
// just past 1, where acos yields NaN, hence the clamp. Neither vector may be zero, as it could not
// be normalized.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

using ProjectileTest = WeaponsTest;

// After one second the speed is 5 + 3 * 1 = 8, and the distance is 5 + 1.5 = 6.5 m. The second
// half covers the other two ways to fire and what they do to startSpeed.
TEST_F(ProjectileTest, ALinearProjectileFliesAtItsSpeedAndSpeedsUpAlongItsFlight) {
    engine::SceneObject& object = scene().CreateObject("Bolt");
    AddBody(object, false);
    auto& bolt = object.AddComponent<LinearProjectile>();
    bolt.startSpeed = 5;
    bolt.acceleration = 3;
    int fired = 0;
    bolt.fired().Add(this, [&] { ++fired; });
    bolt.FireAtPoint({0, 2, 0}, {0, 2, 10});
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(glm::length(object.transform().forward() - glm::vec3(0, 0, 1)), 0, 1e-4f);
    RunSeconds(1);
    const glm::vec3 velocity = object.GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.z, 8, 0.1f);
    EXPECT_NEAR(velocity.x, 0, 1e-4f);
    // Distance flown: v t + a t^2 / 2.
    EXPECT_NEAR(object.transform().position().z, 5 + 1.5f, 0.15f);

    // A start speed of zero is raised to 0.001 on firing, so the velocity keeps a direction.
    // FireAtVelocity takes the speed from the vector instead: (0, 3, 4) has length 5.
    bolt.startSpeed = 0;
    bolt.FireInDirection({0, 2, 0}, {1, 0, 0});
    EXPECT_FLOAT_EQ(bolt.startSpeed, 0.001f);
    bolt.FireAtVelocity({0, 2, 0}, {0, 3, 4});
    EXPECT_FLOAT_EQ(bolt.startSpeed, 5);
}

// An aborted shot leaves the missile at its firing point, neither moving nor falling, and logs the
// reason. A caller therefore has to set the homing target before firing.
TEST_F(ProjectileTest, AHomingProjectileWithoutATargetDoesNotFire) {
    engine::SceneObject& missile = Poolable::TryGetPoolable(MissileTemplate());
    missile.GetComponent<HomingLinearProjectile>()->FireAtPoint({0, 1, 0}, {5, 1, 0});
    EXPECT_TRUE(logs.Contains("Homing target has not been specified. Aborting fire."));
    EXPECT_FALSE(missile.GetComponent<HomingLinearProjectile>()->isFired());
    RunFrames(10);
    EXPECT_NEAR(glm::length(missile.transform().position() - glm::vec3(0, 1, 0)), 0, 1e-4f);
}

// Homing turns the velocity and keeps its length, so the speed stays 8 even when the shot starts
// the wrong way. Removing the target clears it from the missile, which then holds its last
// heading.
TEST_F(ProjectileTest, AHomingProjectileTurnsOntoItsTargetAndFliesStraightOnOnceItIsRemoved) {
    Targetable& target = MakeTarget({10, 1, 10}, {0, 0, -2});
    engine::SceneObject& missile = Poolable::TryGetPoolable(MissileTemplate(8));
    auto* homing = missile.GetComponent<HomingLinearProjectile>();
    homing->SetHomingTarget(&target);
    homing->FireInDirection({0, 1, 0}, {-1, 0, 0});  // launched away from it
    RunFrames(3);
    const auto body = missile.GetComponent<engine::Rigidbody>();
    EXPECT_LT(AngleBetween(body->velocity(), target.position() - missile.transform().position()), 1);
    EXPECT_NEAR(glm::length(body->velocity()), 8, 1e-3f);

    target.Remove();
    EXPECT_EQ(homing->homingTarget(), nullptr);
    const glm::vec3 heading = body->velocity();
    // This is on the other side of the missile from where the target was, so any remaining pull
    // would show as a turn.
    target.transform().SetPosition({-10, 1, 0});  // wherever it goes now, the missile does not follow
    RunFrames(20);
    EXPECT_LT(AngleBetween(body->velocity(), heading), 0.01f);
    EXPECT_LT(AngleBetween(missile.transform().forward(), heading), 0.01f);
}

// At 10 m/s against a target 20 m away that walks at 4 m/s, an exact intercept takes about 2.2 s
// and lies almost 9 m to the side, a ratio of x to z near 0.44. Aiming at the target itself gives
// a ratio close to 0.
TEST_F(ProjectileTest, ALeadingHomingProjectileAimsAheadOfAWalkingTarget) {
    Targetable& target = MakeTarget({0, 1, 20}, {4, 0, 0});
    engine::SceneObject& missile = Poolable::TryGetPoolable(MissileTemplate(10));
    auto* homing = missile.GetComponent<HomingLinearProjectile>();
    homing->leadTarget = true;
    homing->SetHomingTarget(&target);
    RunFrames(3);  // the target's velocity is known after two physics steps
    // Fired straight along z, so any sideways speed must come from the homing.
    homing->FireInDirection({0, 1, 0}, {0, 0, 1});
    RunFrames(2);
    const glm::vec3 toTarget = target.position() - missile.transform().position();
    const glm::vec3 velocity = missile.GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_GT(velocity.x / velocity.z, toTarget.x / toTarget.z + 0.2f);
}

// The missile passes from wobbling through a half-second turn to targeting. The wobble time may
// lie anywhere from 1 to 2 s, so three missiles are flown and each is checked against its own
// duration.
TEST_F(ProjectileTest, AWobblingProjectileWobblesOneToTwoSecondsTurnsForHalfASecondThenHomes) {
    for (int missileIndex = 0; missileIndex < 3; ++missileIndex) {
        Targetable& target = MakeTarget({30, 1, 30});
        engine::SceneObject& missile =
            Poolable::TryGetPoolable(MissileTemplate<WobblingHomingProjectile>(3, 4));
        auto* wobbler = missile.GetComponent<WobblingHomingProjectile>();
        wobbler->SetHomingTarget(&target);
        wobbler->FireInDirection({0, 1, 0}, {0, 1, 0});
        using State = WobblingHomingProjectile::State;
        const float duration = wobbler->wobbleDuration();
        EXPECT_GE(duration, 1);
        EXPECT_LE(duration, 2);
        double wobbleEnd = -1, turnEnd = -1;
        const double start = engine::Time::Now().time();
        glm::vec3 previous = missile.GetComponent<engine::Rigidbody>()->velocity();
        float largestWobbleTurn = 0;
        // The longest wobble and the turn take 2.5 s together, which leaves at least a second of
        // homing. At 3 m/s the missile covers about 10 m of the 42 m to its target, so it cannot
        // hit during the loop.
        while (engine::Time::Now().time() - start < 3.5) {
            RunFrames(1);
            const glm::vec3 now = missile.GetComponent<engine::Rigidbody>()->velocity();
            if (wobbler->state() == State::Wobbling)
                largestWobbleTurn = std::max(largestWobbleTurn, AngleBetween(previous, now));
            // Updated in every state, so each measured angle is the turn of a single frame.
            previous = now;
            const double t = engine::Time::Now().time() - start;
            if (wobbleEnd < 0 && wobbler->state() != State::Wobbling) wobbleEnd = t;
            if (turnEnd < 0 && wobbler->state() == State::Targeting) turnEnd = t;
        }
        // The state is read once per frame, so a change can be seen up to a frame late.
        EXPECT_NEAR(wobbleEnd, duration, 1.5 * kFrame);
        EXPECT_NEAR(turnEnd - wobbleEnd, 0.5, 1.5 * kFrame);
        EXPECT_GT(largestWobbleTurn, 0.5f);  // it really wandered
        // Homing from then on: straight at the target.
        const glm::vec3 velocity = missile.GetComponent<engine::Rigidbody>()->velocity();
        EXPECT_LT(AngleBetween(velocity, target.position() - missile.transform().position()), 1);
        EXPECT_NEAR(glm::length(velocity), 3, 1e-3f);
        Poolable::TryPool(missile);
    }
}

TEST_F(ProjectileTest, AShellAimedAheadLandsOnATargetWalkingAtConstantVelocity) {
    // Fired from a tower top at a target walking across; the aim is led with 4 refinement steps and the
    // flight is the physics world's own (fixed steps of 0.02 s). Its sphere must come within 0.25 m of
    // touching the target's; without the lead it misses by more than a metre.
    const glm::vec3 walk(-2.5f, 0, 1);
    // Flies one shell and returns the smallest distance between the two centres. Both runs use the
    // same start, speed and walk, so the lead alone makes the difference.
    const auto closestApproach = [&](bool lead) {
        Targetable& target = MakeTarget({12, 0.5f, 2}, walk, 100, lead ? "Led" : "Unled");
        engine::SceneObject& shell = Poolable::TryGetPoolable(ShellTemplate(14, 1));
        RunFrames(3);  // the walker's velocity is measured between physics steps
        const glm::vec3 start(0, 3, 0);
        auto* projectile = shell.GetComponent<BallisticProjectile>();
        const glm::vec3 aim =
            lead ? ActionGameFramework::Helpers::Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
                       start, target.position(), target.velocity(), 14, BallisticArcHeight::UseLow, 4)
                 : target.position();
        projectile->FireAtPoint(start, aim);
        float closest = std::numeric_limits<float>::max();
        // The frame limit ends the loop if the shell stays in play. The distance is also taken
        // after the frame that puts the shell away, so the point of impact counts.
        for (int frame = 0; frame < 240 && shell.activeSelf(); ++frame) {
            RunFrames(1);
            closest = std::min(closest, glm::distance(shell.transform().position(), target.position()));
        }
        EXPECT_FALSE(shell.activeSelf()) << "the shell hit something and went back to its pool";
        // Takes this walker out of play, so that the next run's shell cannot hit it.
        target.sceneObject().SetActive(false);
        return closest;
    };
    EXPECT_LT(closestApproach(true), 0.7f + 0.25f);  // touching spheres: 0.5 + 0.2, within 0.25 m
    // The walker covers about 2.7 m each second, so a shot at its old position arrives well behind
    // it.
    EXPECT_GT(closestApproach(false), 1.0f);
}

// Ignoring applies to the listed colliders and runs out by itself: it still holds at 0.3 s and has
// ended by 0.4 s. The second flight lists nothing, so the same shell must stop at the ground's
// surface.
TEST_F(ProjectileTest, AShellPassesThroughListedCollidersForItsIgnoreTimeThenCollides) {
    engine::BoxCollider& ground = MakeGround();
    engine::SceneObject& prefab = ShellTemplate(4, 1);
    engine::SceneObject& shell = Poolable::TryGetPoolable(prefab);
    auto* projectile = shell.GetComponent<BallisticProjectile>();
    auto* own = shell.GetComponent<engine::Collider>();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    // Launched straight down from just above the ground: it sinks in while ignoring it.
    projectile->FireAtVelocity({0, 0.3f, 0}, {0, -4, 0});
    projectile->IgnoreCollision({&ground});
    EXPECT_TRUE(world.IsIgnoringCollision(*own, ground));
    // Starting at 0.3 m with 4 m/s downwards plus gravity, the shell is more than a metre below
    // the surface by now.
    RunSeconds(0.3);
    EXPECT_TRUE(shell.activeSelf());
    EXPECT_LT(shell.transform().position().y, -0.5f);
    EXPECT_TRUE(projectile->isIgnoringCollisions());
    RunSeconds(0.1);
    EXPECT_FALSE(world.IsIgnoringCollision(*own, ground));
    EXPECT_FALSE(projectile->isIgnoringCollisions());

    // A second shell from the same pool element, fired onto the ground without ignoring: it stops there.
    Poolable::TryPool(shell);
    engine::SceneObject& again = Poolable::TryGetPoolable(prefab);
    ASSERT_EQ(&again, &shell);
    again.GetComponent<BallisticProjectile>()->FireAtVelocity({0, 2, 0}, {0, -4, 0});
    EXPECT_TRUE(RunUntil([&] { return !again.activeSelf(); }, 1));
    EXPECT_GT(again.transform().position().y, -0.1f);
    EXPECT_TRUE(AllBack(prefab));
}

// The shell must hit the target while it is still ignoring the ground. The gap between the spheres
// is 3 - 0.7 = 2.3 m, or 0.23 s at 10 m/s, which is within the ignore time. The ignored pair must
// not outlive that flight, or the next shell would sink through the ground.
TEST_F(ProjectileTest, AShellPutAwayWhileIgnoringCollidesAgainOnItsNextFlight) {
    engine::BoxCollider& ground = MakeGround();
    engine::SceneObject& target = MakeTarget({0, 1, 3}).sceneObject();
    engine::SceneObject& prefab = ShellTemplate(4, 1);
    engine::SceneObject& shell = Poolable::TryGetPoolable(prefab);
    auto* projectile = shell.GetComponent<BallisticProjectile>();
    projectile->FireAtVelocity({0, 1, 0}, {0, 0, 10});
    projectile->IgnoreCollision({&ground});
    EXPECT_TRUE(RunUntil([&] { return !shell.activeSelf(); }, 0.3f));  // hits the target on the way
    target.SetActive(false);
    engine::SceneObject& again = Poolable::TryGetPoolable(prefab);
    again.GetComponent<BallisticProjectile>()->FireAtVelocity({0, 1, 0}, {0, -6, 0});
    EXPECT_FALSE(
        engine::PhysicsWorld::Current().IsIgnoringCollision(*again.GetComponent<engine::Collider>(), ground));
    EXPECT_TRUE(RunUntil([&] { return !again.activeSelf(); }, 1));
    EXPECT_GT(again.transform().position().y, -0.1f);
}

// With no ground, the shell falls until it passes the kill height at y = -50 and is then put away
// as if spent, but without dealing its 50 damage.
TEST_F(ProjectileTest, AProjectileFallingOffTheLevelGoesBackToItsPoolWithoutHittingAnything) {
    Targetable& bystander = MakeTarget({0, -60, 40});
    engine::SceneObject& prefab = ShellTemplate(4, 2, 50);
    engine::SceneObject& shell = Poolable::TryGetPoolable(prefab);
    shell.GetComponent<BallisticProjectile>()->FireAtVelocity({0, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(RunUntil([&] { return !shell.activeSelf(); }, 5));
    EXPECT_LT(shell.transform().position().y, -50);
    // After a fall of 50 m the shell moves at about 31 m/s, or 0.6 m per physics step of 0.02 s,
    // so it is caught within 2 m of the limit.
    EXPECT_GT(shell.transform().position().y, -52);
    EXPECT_TRUE(AllBack(prefab));
    EXPECT_EQ(bystander.configuration.currentHealth, 100);
}

// The shell is aimed at one target and its splash also reaches the other, about 1.4 m away, but
// not the third, some 6 m off. Health of 70 means one loss of 30; counting contact and splash
// separately would leave 40.
TEST_F(ProjectileTest, AShellSplashesEveryTargetAroundItsImpactOnce) {
    MakeGround();
    Targetable& near = MakeTarget({8, 0.5f, 0.8f}, glm::vec3(0), 100, "Near");
    Targetable& other = MakeTarget({8.6f, 0.5f, -0.5f}, glm::vec3(0), 100, "Other");
    Targetable& far = MakeTarget({14, 0.5f, 0}, glm::vec3(0), 100, "Far");
    engine::SceneObject& launcherObject = scene().CreateObject("Mortar");
    auto& launcher = launcherObject.AddComponent<BallisticLauncher>();
    engine::SceneObject& prefab = ShellTemplate(12, 2, 30);
    RunFrames(2);
    launcher.Launch(near, prefab, {&Point("Muzzle", {0, 2, 0}, &launcherObject)});
    RunSeconds(2);
    EXPECT_EQ(near.configuration.currentHealth, 70);
    EXPECT_EQ(other.configuration.currentHealth, 70);
    EXPECT_EQ(far.configuration.currentHealth, 100);
    EXPECT_TRUE(AllBack(prefab));
}

}  // namespace
}  // namespace weapons_test
