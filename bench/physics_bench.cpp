// Cost of one physics step with 100, 1,000 and 10,000 moving spheres among 100 triggers, through the
// engine's physics world (a frame with one fixed step: placements in, simulation, placements back to the
// transforms, trigger enter and exit steps to a component on every trigger), beside raw Bullet doing the
// same simulation and finding the same trigger enters and exits from its contact manifolds, with the
// transforms read out through motion states. The spheres fill a cube at the same density at every size,
// so the work per sphere stays the same.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchEngine.h"
#include "bench/support/Comparison.h"
#include "engine/loop/Engine.h"
#include "engine/object/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kTriggers = 100;
constexpr float kStep = 0.02f;
// Every measured run starts from the same layout and lasts this many steps, at every size and on both
// sides, so that all runs see the same motion.
constexpr int kStepsPerRun = 100;
constexpr int kSizes[] = {100, 1000, 10000};

struct Layout {
    std::vector<glm::vec3> spheres, velocities, triggers;
};

// Spheres of radius 0.5 at one per 8 cubic units, moving at 2 to 4 units per second (fast enough that
// none falls asleep), and trigger spheres of radius 1.5 spread through the same cube.
Layout MakeLayout(int spheres) {
    std::mt19937 random(7);
    const float side = 2 * std::cbrt(static_cast<float>(spheres));
    std::uniform_real_distribution<float> place(-side / 2, side / 2), unit(-1, 1), speed(2, 4);
    Layout layout;
    for (int i = 0; i < spheres; ++i) {
        layout.spheres.push_back({place(random), place(random), place(random)});
        glm::vec3 direction{unit(random), unit(random), unit(random)};
        if (glm::length(direction) < 1e-3f) direction = {1, 0, 0};
        layout.velocities.push_back(glm::normalize(direction) * speed(random));
    }
    for (int i = 0; i < kTriggers; ++i)
        layout.triggers.push_back({place(random), place(random), place(random)});
    return layout;
}

// "items" for the comparison; "step" shows the seconds per step in the table (u = microseconds).
void ReportPerStep(benchmark::State& state, int enters) {
    state.counters["items"] = kStepsPerRun;
    state.counters["step"] = benchmark::Counter(
        kStepsPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["enters"] = enters;
}

class EnterCounter : public engine::Component {
public:
    int enters = 0, exits = 0;

protected:
    void TriggerEnterStep(engine::Collider&) override { ++enters; }
    void TriggerExitStep(engine::Collider&) override { ++exits; }
};

// Builds the scene of `layout`; `counters` receives the trigger counters.
void BuildScene(engine::Scene& scene, const Layout& layout, std::vector<EnterCounter*>& counters) {
    counters.clear();
    for (std::size_t i = 0; i < layout.spheres.size(); ++i) {
        engine::SceneObject& o = scene.CreateObject("Sphere");
        o.transform().SetPosition(layout.spheres[i]);
        o.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        auto& body = o.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(layout.velocities[i]);
    }
    for (const glm::vec3& at : layout.triggers) {
        engine::SceneObject& o = scene.CreateObject("Trigger");
        o.transform().SetPosition(at);
        auto& volume = o.AddComponent<engine::SphereCollider>();
        volume.SetRadius(1.5f);
        volume.SetTrigger(true);
        counters.push_back(&o.AddComponent<EnterCounter>());
    }
}

// Each iteration: a fresh scene (not timed), then kStepsPerRun frames of one fixed step each.
void EngineStep(benchmark::State& state, int size) {
    const auto engine = bench_support::QuietEngine();
    const Layout layout = MakeLayout(size);
    std::vector<EnterCounter*> counters;
    engine->scenes().Register("Spheres", [&](engine::Scene& scene) { BuildScene(scene, layout, counters); });
    int enters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine->scenes().LoadNow("Spheres");
        engine->RunFrame(kStep);  // first activations, the first step, the old scene freed
        state.ResumeTiming();
        for (int i = 0; i < kStepsPerRun; ++i)
            engine->RunFrame(kStep);
        state.PauseTiming();
        enters = 0;
        for (const EnterCounter* c : counters)
            enters += c->enters;
        state.ResumeTiming();
    }
    ReportPerStep(state, enters);
}

// The same world in plain Bullet.
class RawWorld {
public:
    explicit RawWorld(const Layout& layout) {
        m_world.setGravity(btVector3(0, 0, 0));
        m_world.setForceUpdateAllAabbs(false);
        for (std::size_t i = 0; i < layout.spheres.size(); ++i) {
            const glm::vec3& p = layout.spheres[i];
            auto motion = std::make_unique<btDefaultMotionState>(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            btVector3 inertia;
            m_sphere.calculateLocalInertia(1, inertia);
            auto body = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(1, motion.get(), &m_sphere, inertia));
            const glm::vec3& v = layout.velocities[i];
            body->setLinearVelocity(btVector3(v.x, v.y, v.z));
            m_world.addRigidBody(body.get(), 1, -1);
            m_motions.push_back(std::move(motion));
            m_bodies.push_back(std::move(body));
        }
        m_placements.resize(m_motions.size());
        for (const glm::vec3& p : layout.triggers) {
            auto trigger = std::make_unique<btCollisionObject>();
            trigger->setCollisionShape(&m_volume);
            trigger->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
            trigger->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            trigger->setActivationState(ISLAND_SLEEPING);
            m_world.addCollisionObject(trigger.get(), 1, -1);
            m_triggers.push_back(std::move(trigger));
        }
    }
    ~RawWorld() {
        for (auto& body : m_bodies)
            m_world.removeRigidBody(body.get());
        for (auto& trigger : m_triggers)
            m_world.removeCollisionObject(trigger.get());
    }

    void Step() {
        m_world.stepSimulation(kStep, 0, kStep);
        // Placements back out, as the engine writes them to the transforms.
        for (std::size_t i = 0; i < m_motions.size(); ++i) {
            btTransform t;
            m_motions[i]->getWorldTransform(t);
            const btVector3& p = t.getOrigin();
            const btQuaternion q = t.getRotation();
            m_placements[i] = {glm::vec3(p.x(), p.y(), p.z()), glm::quat(q.w(), q.x(), q.y(), q.z())};
        }
        m_now.clear();
        for (int i = 0; i < m_dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = m_dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (a->hasContactResponse() && b->hasContactResponse()) continue;
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() <= 0) {
                    m_now.emplace_back(std::min(a, b), std::max(a, b));
                    break;
                }
        }
        std::sort(m_now.begin(), m_now.end());
        m_now.erase(std::unique(m_now.begin(), m_now.end()), m_now.end());
        m_diff.clear();
        std::set_difference(m_now.begin(), m_now.end(), m_before.begin(), m_before.end(),
                            std::back_inserter(m_diff));
        enters += static_cast<int>(m_diff.size());
        std::swap(m_now, m_before);
    }

    int enters = 0;

private:
    using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    btSphereShape m_sphere{0.5f};
    btSphereShape m_volume{1.5f};
    std::vector<std::unique_ptr<btMotionState>> m_motions;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
    std::vector<std::unique_ptr<btCollisionObject>> m_triggers;
    std::vector<Pair> m_now, m_before, m_diff;
    std::vector<std::pair<glm::vec3, glm::quat>> m_placements;
};

void RawBulletStep(benchmark::State& state, int size) {
    const Layout layout = MakeLayout(size);
    int enters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<RawWorld>(layout);
        world->Step();
        state.ResumeTiming();
        for (int i = 0; i < kStepsPerRun; ++i)
            world->Step();
        state.PauseTiming();
        enters = world->enters;
        world.reset();
        state.ResumeTiming();
    }
    ReportPerStep(state, enters);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench_support::Comparison> comparisons;
    for (int size : kSizes)
        comparisons.push_back({{fmt::format("EngineStep/{}", size),
                                [size](benchmark::State& state) { EngineStep(state, size); }},
                               {fmt::format("RawBulletStep/{}", size),
                                [size](benchmark::State& state) { RawBulletStep(state, size); }},
                               "step",
                               benchmark::kMicrosecond});
    return bench_support::RunAndCompare(argc, argv, comparisons);
}
