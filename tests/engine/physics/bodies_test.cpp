// Rigid bodies under gravity, collision enter steps with their contacts, ignored pairs and layers.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Errors.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::SceneObject;

// Drops, pushes and drives bodies for a set number of fixed steps, then checks where they stand
// and which contact steps were recorded. Ground and Ball build the usual pair, a static box and a
// dynamic sphere, and the ContactRecorder on either side keeps what that side received. Expected
// numbers follow from a step of 0.02 s, so RunSteps(50) is one second. A ball dropped from y = 3
// falls 2.5 units before it touches the ground, about 0.7 s, and the longer runs leave it time to
// settle.
class BodyTest : public PhysicsTest {
protected:
    // A static ground box whose top is at y = 0.
    ContactRecorder& Ground(int layer = 0) {
        SceneObject& ground = Make("Ground", {0, -0.5f, 0}, layer);
        Box(ground, {20, 1, 20});
        return ground.AddComponent<ContactRecorder>();
    }
    SceneObject& Ball(const glm::vec3& at, int layer = 0) {
        SceneObject& ball = Make("Ball", at, layer);
        Sphere(ball, 0.5f);
        Body(ball);
        return ball;
    }
};

TEST_F(BodyTest, DynamicSphereFallsUnderGravity) {
    SceneObject& ball = Ball({0, 100, 0});
    // The same sphere without gravity, which must not move at all.
    SceneObject& floating = Make("Floating", {5, 100, 0});
    Sphere(floating, 0.5f);
    Body(floating, false, false);
    RunSteps(50);  // one second
    // 0.5 g t^2 = 4.905; stepping adds a little (5.003 with 0.02 s steps).
    EXPECT_NEAR(100 - ball.transform().position().y, 4.905f, 0.15f);
    EXPECT_NEAR(ball.GetComponent<engine::Rigidbody>()->velocity().y, -9.81f, 0.05f);
    EXPECT_EQ(floating.transform().position().y, 100);

    // Without gravity the speed of 9.81 stays, so ten steps cover 10 * 0.02 * 9.81 = 1.962 units.
    world().SetGravity({0, 0, 0});
    const float y = ball.transform().position().y;
    RunSteps(10);
    EXPECT_NEAR(ball.transform().position().y, y - 10 * 0.02f * 9.81f, 0.05f);  // keeps its speed
}

TEST_F(BodyTest, LandingGivesOneCollisionEnterToBothSidesWithContacts) {
    ContactRecorder& ground = Ground();
    // Placed off the centre at x = 2, so that the contact point can be told from the ground's own
    // position.
    SceneObject& ball = Ball({2, 3, 0});
    ContactRecorder& ballSide = ball.AddComponent<ContactRecorder>();
    RunSteps(150);
    // The ball goes on touching the ground for the rest of the run, yet the enter step is given
    // once.
    ASSERT_EQ(ballSide.Count("collision"), 1);
    ASSERT_EQ(ground.Count("collision"), 1);
    const Received& hit = ballSide.received.front();
    EXPECT_EQ(hit.other, "Ground");
    ASSERT_FALSE(hit.contacts.empty());
    for (const engine::ContactPoint& p : hit.contacts) {
        EXPECT_NEAR(p.point.x, 2, 0.05f);
        EXPECT_NEAR(p.point.y, 0, 0.1f);    // midway between the surfaces, which overlap a little
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);  // from the ground toward the ball
    }
    // Each side gets the normal that points toward itself, so the ground sees the opposite of the
    // ball's.
    EXPECT_NEAR(ground.received.front().contacts.front().normal.y, -1, 1e-3f);
    // At rest on the ground.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, ASideDestroyedInItsOwnStepEndsThePairQuietly) {
    struct SelfDestroyer : engine::Component {
        // Destroys at once, not at the end of the frame, so the ball is gone while the pair is
        // still being reported.
        void CollisionEnterStep(const engine::Collision&) override { engine::DestroyNow(sceneObject()); }
    };
    SceneObject& ball = Ball({0, 3, 0});  // made first, so it receives first
    ball.AddComponent<SelfDestroyer>();
    ContactRecorder& ground = Ground();
    RunSteps(100);
    EXPECT_EQ(scene().Find("Ball"), nullptr);
    // The ground's turn comes after the ball's, and by then there is no other side left to report.
    EXPECT_EQ(ground.Count("collision"), 0);
}

TEST_F(BodyTest, KinematicMoverCollidesWithStaticObstacle) {
    SceneObject& obstacle = Make("Obstacle", {0, 0, 5});
    Box(obstacle, {2, 2, 1});
    SceneObject& craft = Make("Craft", {0, 0, 0});
    Box(craft, {1, 1, 1});
    Body(craft, true);
    craft.AddComponent<Mover>().perStep = {0, 0, 0.1f};
    ContactRecorder& record = craft.AddComponent<ContactRecorder>();
    RunSteps(60);
    // The craft touches the obstacle's near face at z = 4 (4.5 less its half depth) and drives on
    // through it. The whole passage counts as one collision.
    ASSERT_EQ(record.Count("collision"), 1);
    EXPECT_EQ(record.received[0].other, "Obstacle");
    EXPECT_NEAR(record.received[0].contacts.front().normal.z, -1, 1e-3f);
    // Nothing stops a kinematic body.
    EXPECT_NEAR(craft.transform().position().z, 6, 1e-3f);
}

TEST_F(BodyTest, AKinematicBodyMeetsOthersWhereItsOffsetPartsStand) {
    // Turned a quarter about z: the solid sphere 2 above the origin stands at x = -2, the trigger 2 below
    // at x = 2.
    SceneObject& walker = Make("Walker", {0, 0, 0});
    walker.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // This part is offset by its collider's centre and the aura by a child transform, so both ways
    // of placing a part are covered.
    Sphere(walker, 0.5f).SetCenter({0, 2, 0});
    SceneObject& aura = walker.CreateChild("Aura");
    aura.transform().SetLocalPosition({0, -2, 0});
    Sphere(aura, 0.3f, true);
    Body(walker, true);
    auto gate = [&](const char* name, const glm::vec3& at, bool trigger) -> ContactRecorder& {
        SceneObject& o = Make(name, at);
        Box(o, {1, 1, 1}, trigger);
        return o.AddComponent<ContactRecorder>();
    };
    ContactRecorder& atPart = gate("AtPart", {-2, 0, 0}, true);
    // Stands where the solid sphere would be if the body's rotation were left out, so it must stay
    // empty.
    ContactRecorder& atOrigin = gate("AtOrigin", {0, 2, 0}, true);
    // A solid box this time: the aura is the trigger of the pair, and the solid side gets the
    // enter step as well.
    ContactRecorder& atAura = gate("AtAura", {2, 0, 0}, false);
    RunSteps(2);
    EXPECT_EQ(atPart.inside, std::vector<std::string>{"Walker"});
    EXPECT_TRUE(atOrigin.inside.empty());
    EXPECT_EQ(atAura.inside, std::vector<std::string>{"Aura"});

    walker.transform().SetPosition({0, 0, 5});
    RunSteps(2);
    // The gates stayed at z = 0, so moving the body by its transform must also produce the exit
    // steps.
    EXPECT_TRUE(atPart.inside.empty());
    // Straight down onto the sphere's new place at (-2, 0, 5); with a radius of 0.5 the ray meets
    // it at y = 0.5.
    auto hit = world().Raycast({-2, 5, 5}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Walker");
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
}

TEST_F(BodyTest, IgnoredPairsPassThroughAndCollideAgainOnceTheIgnoreEnds) {
    ContactRecorder& ground = Ground();
    SceneObject& ball = Ball({0, 3, 0});
    auto& ballCollider = *ball.GetComponent<engine::Collider>();
    auto& groundCollider = *ground.sceneObject().GetComponent<engine::Collider>();
    world().IgnoreCollision(ballCollider, groundCollider);
    // Asked with the two colliders swapped, since the order of a pair must not matter.
    EXPECT_TRUE(world().IsIgnoringCollision(groundCollider, ballCollider));
    // In 1.5 s the ball falls about 11 units, from 3 to roughly -8, well below the ground box.
    RunSteps(75);
    EXPECT_LT(ball.transform().position().y, -3);
    EXPECT_EQ(ground.Count("collision"), 0);

    world().IgnoreCollision(ballCollider, groundCollider, false);
    ball.transform().SetPosition({0, 3, 0});
    // Placing the ball does not stop it, so the speed gained in the fall has to be cleared or it
    // would hit the ground far faster than in a plain drop.
    ball.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0});
    RunSteps(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(ground.Count("collision"), 1);
}

TEST_F(BodyTest, IgnoringSurvivesLeavingAndReenteringTheWorld) {
    Ground();
    SceneObject& ball = Ball({0, 3, 0});
    auto& ballCollider = *ball.GetComponent<engine::Collider>();
    world().IgnoreCollision(ballCollider, *scene().Find("Ground")->GetComponent<engine::Collider>());
    RunSteps(1);
    // Takes the collider out of the physics world and puts it back; the ignored pair has to be
    // remembered across that.
    ball.SetActive(false);
    ball.SetActive(true);
    RunSteps(75);
    EXPECT_LT(ball.transform().position().y, -3);
}

TEST_F(BodyTest, LayerMatrixDecidesWhichLayersMeet) {
    Ground(4);
    SceneObject& ball = Ball({0, 3, 0}, 3);
    world().IgnoreLayerCollision(3, 4);
    // The matrix is symmetric: set for (3, 4), it reads the same for (4, 3).
    EXPECT_TRUE(world().GetIgnoreLayerCollision(4, 3));
    RunSteps(75);
    EXPECT_LT(ball.transform().position().y, -3);

    world().IgnoreLayerCollision(3, 4, false);
    ball.transform().SetPosition({0, 3, 0});
    ball.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0});
    RunSteps(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    // 32 is already outside the range of layers and is refused with an exception.
    EXPECT_THROW(world().IgnoreLayerCollision(32, 0), engine::ArgumentOutOfRangeError);
}

TEST_F(BodyTest, BodyTakesTheCollidersOfItsChildrenAsParts) {
    Ground();
    SceneObject& shell = Make("Shell", {0, 3, 0});
    SceneObject& tip = shell.CreateChild("Tip");
    tip.transform().SetLocalPosition({0, -1, 0});
    auto& tipCollider = Sphere(tip, 0.25f);
    // The shell has no collider of its own, so the body rests on the child's sphere alone: radius
    // 0.25 plus the offset of 1 gives 1.25.
    auto& body = Body(shell);
    RunSteps(1);
    EXPECT_EQ(tipCollider.attachedRigidbody(), &body);
    RunSteps(150);
    // It rests on its tip, one unit above it.
    EXPECT_NEAR(shell.transform().position().y, 1.25f, 0.05f);

    body.SetEnabled(false);  // the tip becomes a static collider where it stands
    EXPECT_EQ(tipCollider.attachedRigidbody(), nullptr);
    auto hit = world().Raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &tipCollider);
}

TEST_F(BodyTest, MovingADynamicBodyByItsTransformPlacesItAndKeepsItsVelocity) {
    SceneObject& ball = Make("Ball", {0, 0, 0});
    Sphere(ball, 0.5f);
    auto& body = Body(ball, false, false);
    body.SetVelocity({1, 0, 0});
    RunSteps(5);
    ball.transform().SetPosition({50, 0, 0});
    RunSteps(5);
    // Five steps at speed 1 after the move: 50 + 5 * 0.02 = 50.1.
    EXPECT_NEAR(ball.transform().position().x, 50.1f, 1e-3f);
    EXPECT_NEAR(body.velocity().x, 1, 1e-4f);
    EXPECT_THROW(body.SetMass(0), engine::ArgumentOutOfRangeError);
}

TEST_F(BodyTest, TheSameSceneMovesTheSameWayEveryRun) {
    auto run = [&] {
        Ground();
        std::vector<SceneObject*> balls;
        for (int i = 0; i < 12; ++i) {
            // Neighbours in a row start about 0.92 apart, less than their diameter of 1, so they
            // push each other from the first step and the result depends on many contacts. The
            // integer division i / 4 picks the row: ball 5 stands at x = 0.7, y = 5, z = 0.45.
            SceneObject& ball = Ball({(i % 4) * 0.7f, 2 + i * 0.6f, (i / 4) * 0.45f});
            ball.GetComponent<engine::Rigidbody>()->SetVelocity({0.3f * (i % 3), 0, -0.2f * (i % 2)});
            balls.push_back(&ball);
        }
        RunSteps(120);
        std::vector<glm::vec3> placements;
        for (SceneObject* ball : balls)
            placements.push_back(ball->transform().position());
        return placements;
    };
    const std::vector<glm::vec3> first = run();
    RestartEngine();
    // The fixture's clock went with the old engine. Without a new one g_fixedStep would stand
    // still and RunSteps would never return.
    scene().CreateObject("Clock").AddComponent<StepCounter>();
    // Compared exactly, without a tolerance: the second run must give the same floats, not merely
    // close ones.
    EXPECT_EQ(run(), first);
}

TEST_F(BodyTest, KinematicBodyReportsHowFastItsTransformMoves) {
    SceneObject& lift = Make("Lift", {0, 0, 0});
    Box(lift, {1, 1, 1});
    auto& body = Body(lift, true);
    lift.AddComponent<Mover>().perStep = {0, 0.1f, 0};
    RunSteps(5);
    // 0.1 units in each step of 0.02 s make 5 units a second, worked out from the movement, as no
    // velocity was ever set.
    EXPECT_NEAR(body.velocity().y, 5, 1e-3f);
}

}  // namespace
}  // namespace physics_test
