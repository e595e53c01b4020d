// Trigger enter and exit steps: when they come, who receives them, and what ends a pair without an exit.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::SceneObject;

class TriggerTest : public PhysicsTest {
protected:
    // A trigger box 2 wide at the origin, with a recorder.
    ContactRecorder& Gate() {
        SceneObject& gate = Make("Gate", {0, 0, 0});
        Box(gate, {2, 2, 2}, true);
        return gate.AddComponent<ContactRecorder>();
    }
    // A sphere of radius 0.5 at x = -5.05 that moves +0.1 along x each fixed step: it first overlaps the
    // gate after step 36 (x = -1.45) and last after step 65 (x = 1.45).
    SceneObject& Runner(bool dynamic) {
        SceneObject& runner = Make("Runner", {-5.05f, 0, 0});
        Sphere(runner, 0.5f);
        if (dynamic) {
            Body(runner, false, false).SetVelocity({5, 0, 0});
        } else {
            Body(runner, true);
            runner.AddComponent<Mover>().perStep = {0.1f, 0, 0};
        }
        return runner;
    }
    // A runner through the gate from step 0: both sides hear the enter in step 36 and the exit in step 66.
    void PassThroughOnce(bool dynamic) {
        g_fixedStep = 0;
        ContactRecorder& gate = Gate();
        SceneObject& runner = Runner(dynamic);
        ContactRecorder& runnerSide = runner.AddComponent<ContactRecorder>();
        RunSteps(100);
        EXPECT_EQ(gate.received.size(), 2u);
        EXPECT_EQ(runnerSide.received.size(), 2u);
        if (gate.received.size() == 2 && runnerSide.received.size() == 2) {
            EXPECT_EQ(gate.received[0].kind, "enter");
            EXPECT_EQ(gate.received[0].other, "Runner");
            EXPECT_EQ(gate.received[0].step, 36);
            EXPECT_EQ(gate.received[1].kind, "exit");
            EXPECT_EQ(gate.received[1].step, 66);
            EXPECT_EQ(runnerSide.received[0].other, "Gate");
            EXPECT_EQ(runnerSide.received[0].step, 36);
            EXPECT_EQ(runnerSide.received[1].step, 66);
        }
        engine::DestroyNow(gate.sceneObject());
        engine::DestroyNow(runner);
    }
};

TEST_F(TriggerTest, PassingThroughGivesOneEnterAndOneExitInTheStepsTheyHappen) {
    // With a crowd of bodies tumbling far off, the world searches its pairs another way: the steps stay,
    // and a body that crosses into the gate in a single step still enters in that step.
    for (bool crowd : {false, true}) {
        SCOPED_TRACE(crowd ? "many bodies tumbling" : "one body moving");
        std::vector<SceneObject*> tumblers;
        for (int i = 0; crowd && i < 12; ++i) {
            tumblers.push_back(&Make("Tumbler", {40.0f + 2.0f * static_cast<float>(i), 50, 0}));
            Sphere(*tumblers.back(), 0.5f);
            Body(*tumblers.back());
        }
        for (bool dynamic : {false, true}) {
            SCOPED_TRACE(dynamic ? "dynamic body" : "kinematic body moved by its transform");
            PassThroughOnce(dynamic);
        }
        // 1 m a step: from x = -2.05 after step 3 to -1.05, inside the gate, in step 4.
        g_fixedStep = 0;
        ContactRecorder& gate = Gate();
        SceneObject& dart = Make("Dart", {-5.05f, 0, 0});
        Sphere(dart, 0.5f);
        Body(dart, false, false).SetVelocity({50, 0, 0});
        RunSteps(5);
        ASSERT_FALSE(gate.received.empty());
        EXPECT_EQ(gate.received[0].other, "Dart");
        EXPECT_EQ(gate.received[0].step, 4);
        engine::DestroyNow(gate.sceneObject());
        engine::DestroyNow(dart);
        for (SceneObject* tumbler : tumblers)
            engine::DestroyNow(*tumbler);
    }
}

TEST_F(TriggerTest, ASphereAndABoxMeetWhereTheirShapesDoNotOnlyTheirBounds) {
    // A box 2 wide at the origin, a sphere of radius 0.5 on a kinematic body; either one is the trigger.
    struct Case {
        const char* what;
        glm::vec3 sphereAt;
        float boxTurnDegrees;
        bool meet;
    };
    const Case cases[] = {
        {"centre deep inside", {0.2f, -0.3f, 0.1f}, 0, true},
        {"a centimetre into a face", {1.49f, 0, 0}, 0, true},
        {"two centimetres off a face", {0, 0, -1.52f}, 0, false},
        {"near an edge", {1.3f, 1.3f, 0}, 0, true},
        {"off an edge, within the bounds", {1.4f, 1.4f, 0}, 0, false},
        {"near the corner of a turned box", {1.6f, 0, 0}, 45, true},
        {"off the corner of a turned box", {1.95f, 0, 0}, 45, false},
    };
    for (const bool sphereIsTrigger : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (sphereIsTrigger ? ", trigger sphere" : ", trigger box"));
            SceneObject& box = Make("Box", {0, 0, 0});
            box.transform().SetRotation(glm::angleAxis(glm::radians(c.boxTurnDegrees), glm::vec3(0, 1, 0)));
            Box(box, {2, 2, 2}, !sphereIsTrigger);
            ContactRecorder& boxSide = box.AddComponent<ContactRecorder>();
            SceneObject& ball = Make("Ball", c.sphereAt);
            Sphere(ball, 0.5f, sphereIsTrigger);
            Body(ball, true);
            RunSteps(2);
            EXPECT_EQ(boxSide.inside.size(), c.meet ? 1u : 0u);
            EXPECT_EQ(boxSide.Count("collision"), 0);
            engine::DestroyNow(box);
            engine::DestroyNow(ball);
        }
}

TEST_F(TriggerTest, TriggerTracksEveryColliderInside) {
    ContactRecorder& gate = Gate();
    SceneObject& first = Make("First", {0, 5, 0});
    Sphere(first, 0.5f);
    Body(first, true);
    SceneObject& second = Make("Second", {0, -5, 0});
    Sphere(second, 0.5f);
    Body(second, true);
    RunSteps(1);
    EXPECT_TRUE(gate.inside.empty());
    first.transform().SetPosition({0.5f, 0, 0});
    RunSteps(1);
    second.transform().SetPosition({-0.5f, 0, 0});
    RunSteps(1);
    EXPECT_EQ(gate.inside, (std::vector<std::string>{"First", "Second"}));
    first.transform().SetPosition({0, 5, 0});
    RunSteps(1);
    EXPECT_EQ(gate.inside, (std::vector<std::string>{"Second"}));
}

TEST_F(TriggerTest, StepsOfOneFixedStepComeInAStableOrder) {
    // Enters, then exits; within each, pairs by creation order and the older collider of a pair first.
    for (const char* name : {"A", "B", "C"}) {
        SceneObject& o = Make(name, {name[0] == 'A' ? 0.0f : 10.0f, 0, 0});
        Box(o, {1, 1, 1}, true);
        o.AddComponent<ContactRecorder>();
    }
    SceneObject& mover = Make("Mover", {0, 0, 0});
    Sphere(mover, 0.2f);
    Body(mover, true);
    mover.AddComponent<ContactRecorder>();
    RunSteps(1);
    g_order.clear();
    mover.transform().SetPosition({10, 0, 0});
    RunSteps(1);
    EXPECT_EQ(g_order, (std::vector<std::string>{"B:enter:Mover", "Mover:enter:B", "C:enter:Mover",
                                                 "Mover:enter:C", "A:exit:Mover", "Mover:exit:A"}));
}

TEST_F(TriggerTest, LeavingTheWorldEndsThePairWithoutExit) {
    ContactRecorder& gate = Gate();
    SceneObject& visitor = Make("Visitor", {0, 0, 0});
    Sphere(visitor, 0.5f);
    Body(visitor, true);
    RunSteps(1);
    ASSERT_EQ(gate.Count("enter"), 1);

    visitor.SetActive(false);
    RunSteps(3);
    EXPECT_EQ(gate.Count("exit"), 0);
    visitor.SetActive(true);  // still inside: a new enter
    RunSteps(1);
    EXPECT_EQ(gate.Count("enter"), 2);

    engine::DestroyNow(visitor);
    RunSteps(3);
    EXPECT_EQ(gate.Count("exit"), 0);
}

TEST_F(TriggerTest, TwoCollidersWithoutBodiesNeverMeet) {
    ContactRecorder& gate = Gate();
    SceneObject& wall = Make("Wall", {0.5f, 0, 0});
    Box(wall, {1, 1, 1});
    SceneObject& moved = Make("Moved", {5, 0, 0});
    Sphere(moved, 0.5f);
    RunSteps(1);
    moved.transform().SetPosition({0, 0, 0});  // moved by its transform, but static
    RunSteps(2);
    EXPECT_TRUE(gate.received.empty());
}

TEST_F(TriggerTest, TriggerOnABodyFollowsIt) {
    SceneObject& sensor = Make("Sensor", {-10, 0, 0});
    Body(sensor, false, false).SetVelocity({10, 0, 0});
    Sphere(sensor, 1.0f, true);
    auto& record = sensor.AddComponent<ContactRecorder>();
    SceneObject& post = Make("Post", {0, 0, 0});
    Box(post, {0.5f, 4, 0.5f});
    RunSteps(50);  // one second: the sensor is at x = 0
    ASSERT_EQ(record.Count("enter"), 1);
    EXPECT_EQ(record.received[0].other, "Post");
    EXPECT_NEAR(sensor.transform().position().x, 0, 0.05f);
}

TEST_F(TriggerTest, OnlyActiveEnabledComponentsReceiveAndAFaultyOneStopsNoOther) {
    struct Faulty : engine::Component {
        void TriggerEnterStep(engine::Collider&) override { throw std::runtime_error("bad handler"); }
    };
    SceneObject& gate = Make("Gate", {0, 0, 0});
    Box(gate, {2, 2, 2}, true);
    gate.AddComponent<Faulty>();
    auto& off = gate.AddComponent<ContactRecorder>();
    off.SetEnabled(false);
    auto& on = gate.AddComponent<ContactRecorder>();
    SceneObject& visitor = Make("Visitor", {0, 0, 0});
    Sphere(visitor, 0.5f);
    Body(visitor, true);
    RunSteps(1);
    EXPECT_TRUE(off.received.empty());
    EXPECT_EQ(on.Count("enter"), 1);
    EXPECT_TRUE(logs.Contains("bad handler"));
}

TEST_F(TriggerTest, TimeScaleZeroStopsTheSimulationAndItsSteps) {
    ContactRecorder& gate = Gate();
    SceneObject& runner = Runner(true);
    RunSteps(20);
    const glm::vec3 before = runner.transform().position();
    engine().time().SetTimeScale(0);
    RunFrames(120);
    EXPECT_EQ(runner.transform().position(), before);
    EXPECT_TRUE(gate.received.empty());
    engine().time().SetTimeScale(1);
    RunSteps(20);
    EXPECT_GT(runner.transform().position().x, before.x + 1);
    EXPECT_EQ(gate.Count("enter"), 1);
}

}  // namespace
}  // namespace physics_test
