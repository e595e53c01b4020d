#pragma once
// A running scene with helpers that build physics objects, and a component that records the trigger and
// collision steps its object receives together with the fixed step they came in.
#include <string>
#include <vector>

#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace physics_test {

// Counts fixed steps; every step is numbered from 1.
inline int g_fixedStep = 0;
// Every step any recorder received, as "receiver:kind:other".
inline std::vector<std::string> g_order;

class StepCounter : public engine::Component {
protected:
    void PhysicsStep() override { ++g_fixedStep; }
};

struct Received {
    std::string kind;   // "enter", "exit", "collision"
    std::string other;  // the other collider's object
    int step;
    std::vector<engine::ContactPoint> contacts;
};

class ContactRecorder : public engine::Component {
public:
    std::vector<Received> received;
    std::vector<std::string> inside;  // objects inside this trigger now, by enter and exit steps

    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& r : received)
            n += r.kind == kind;
        return n;
    }

protected:
    void TriggerEnterStep(engine::Collider& other) override {
        Note("enter", other.name());
        inside.push_back(other.name());
    }
    void TriggerExitStep(engine::Collider& other) override {
        Note("exit", other.name());
        std::erase(inside, other.name());
    }
    void CollisionEnterStep(const engine::Collision& collision) override {
        Note("collision", collision.collider->name());
        received.back().contacts.assign(collision.contacts.begin(), collision.contacts.end());
        EXPECT_EQ(collision.thisCollider->name(), name());
        EXPECT_EQ(collision.rigidbody, collision.collider->attachedRigidbody());
        EXPECT_EQ(&collision.sceneObject(), &collision.collider->sceneObject());
    }

private:
    void Note(const std::string& kind, const std::string& other) {
        received.push_back({kind, other, g_fixedStep, {}});
        g_order.push_back(name() + ":" + kind + ":" + other);
    }
};

// Moves its object by a fixed offset in every physics step (a mover driven by its transform).
class Mover : public engine::Component {
public:
    glm::vec3 perStep{0.0f};

protected:
    void PhysicsStep() override { transform().Translate(perStep); }
};

class PhysicsTest : public testing_support::EngineTest {
protected:
    PhysicsTest() {
        g_fixedStep = 0;
        g_order.clear();
        scene().CreateObject("Clock").AddComponent<StepCounter>();
    }

    engine::PhysicsWorld& world() { return engine::PhysicsWorld::Current(); }

    engine::SceneObject& Make(const std::string& name, const glm::vec3& position, int layer = 0) {
        engine::SceneObject& o = scene().CreateObject(name);
        o.transform().SetPosition(position);
        o.SetLayer(layer);
        return o;
    }
    engine::SphereCollider& Sphere(engine::SceneObject& o, float radius, bool trigger = false) {
        auto& c = o.AddComponent<engine::SphereCollider>();
        c.SetRadius(radius);
        c.SetTrigger(trigger);
        return c;
    }
    engine::BoxCollider& Box(engine::SceneObject& o, const glm::vec3& size, bool trigger = false) {
        auto& c = o.AddComponent<engine::BoxCollider>();
        c.SetSize(size);
        c.SetTrigger(trigger);
        return c;
    }
    engine::Rigidbody& Body(engine::SceneObject& o, bool kinematic = false, bool gravity = true) {
        auto& b = o.AddComponent<engine::Rigidbody>();
        b.SetKinematic(kinematic);
        b.SetUseGravity(gravity);
        return b;
    }
    // Runs frames until `steps` more fixed steps have run.
    void RunSteps(int steps) {
        const int end = g_fixedStep + steps;
        while (g_fixedStep < end)
            RunFrames(1);
    }
};

}  // namespace physics_test
