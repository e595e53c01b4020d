// Many static colliders (a level's ground tiles, walls and props) and one body flying over them, at 10,000
// and 100,000 colliders: the first step, which puts every collider into the world, and then the steady
// step, where nothing but the body moves. Beside raw Bullet given the same colliders the best way it
// allows: boxes of one shared shape added in a shuffled order (inserting a grid in its own order degrades
// Bullet's bounding volume tree) to a broadphase that defers its pair search to the step.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchEngine.h"
#include "bench/support/Comparison.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSteadySteps = 100;
constexpr int kSizes[] = {10000, 100000};
constexpr float kSpacing = 2;
const glm::vec3 kFlyerStart{0, 3, 0};
const glm::vec3 kFlyerVelocity{3, 0, 2};

// Unit boxes on a square grid in the XZ plane, row by row, as a level lays them out.
std::vector<glm::vec3> Grid(int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    std::vector<glm::vec3> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back({(i % side - side / 2) * kSpacing, 0, (i / side - side / 2) * kSpacing});
    return cells;
}

void BuildScene(engine::Scene& scene, const std::vector<glm::vec3>& cells) {
    for (const glm::vec3& at : cells) {
        engine::SceneObject& tile = scene.CreateObject("Tile");
        tile.transform().SetPosition(at);
        tile.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    }
    engine::SceneObject& flyer = scene.CreateObject("Flyer");
    flyer.transform().SetPosition(kFlyerStart);
    flyer.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    auto& body = flyer.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(kFlyerVelocity);
}

// "items" for the comparison; "step" shows the seconds per step in the table.
void ReportSteps(benchmark::State& state, int steps) {
    state.counters["items"] = steps;
    state.counters["step"] = benchmark::Counter(
        steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Each iteration loads the scene (not timed); `first` times the first fixed step, else the steady steps
// after it. One iteration per repetition: the untimed loads dwarf the timed steps.
void EngineStatics(benchmark::State& state, int count, bool first) {
    const auto engine = bench_support::QuietEngine();
    const std::vector<glm::vec3> cells = Grid(count);
    engine->scenes().Register("Tiles", [&](engine::Scene& scene) { BuildScene(scene, cells); });
    engine->scenes().Register("Empty", [](engine::Scene&) {});
    for (auto _ : state) {
        state.PauseTiming();
        // The frame after a load frees the scene before it: the tiles of the last iteration go here.
        engine->scenes().LoadNow("Empty");
        engine->RunFrame(kStep);
        engine->scenes().LoadNow("Tiles");
        // A frame too short for a fixed step gives every object its first activation, which is not physics.
        engine->RunFrame(0);
        if (first) {
            state.ResumeTiming();
            engine->RunFrame(kStep);
            continue;
        }
        engine->RunFrame(kStep);
        state.ResumeTiming();
        for (int i = 0; i < kSteadySteps; ++i)
            engine->RunFrame(kStep);
    }
    ReportSteps(state, first ? 1 : kSteadySteps);
}

class RawStatics {
public:
    explicit RawStatics(const std::vector<glm::vec3>& cells) : m_cells(cells) {
        m_world.setGravity(btVector3(0, 0, 0));
        m_world.setForceUpdateAllAabbs(false);
        m_broadphase.m_deferedcollide = true;
        btVector3 inertia;
        m_sphere.calculateLocalInertia(1, inertia);
        m_flyer = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1, &m_motion, &m_sphere, inertia));
        m_flyer->setLinearVelocity(btVector3(kFlyerVelocity.x, kFlyerVelocity.y, kFlyerVelocity.z));
    }
    ~RawStatics() {
        m_world.removeRigidBody(m_flyer.get());
        for (auto& tile : m_tiles)
            m_world.removeCollisionObject(tile.get());
    }

    // Makes the tiles, all of one shared shape, and adds them in a shuffled order.
    void Fill() {
        std::vector<std::size_t> order(m_cells.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(11));
        m_tiles.reserve(order.size());
        for (std::size_t i : order) {
            auto tile = std::make_unique<btCollisionObject>();
            tile->setCollisionShape(&m_box);
            tile->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            const glm::vec3& at = m_cells[i];
            tile->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            tile->setActivationState(ISLAND_SLEEPING);
            m_world.addCollisionObject(tile.get(), 1, -1);
            m_tiles.push_back(std::move(tile));
        }
        m_world.addRigidBody(m_flyer.get(), 1, -1);
    }

    // One step, and the flyer's placement read back.
    void Step() {
        m_world.stepSimulation(kStep, 0, kStep);
        btTransform t;
        m_motion.getWorldTransform(t);
        benchmark::DoNotOptimize(t);
    }

private:
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    btBoxShape m_box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape m_sphere{0.5f};
    btDefaultMotionState m_motion{
        btTransform(btQuaternion::getIdentity(), btVector3(kFlyerStart.x, kFlyerStart.y, kFlyerStart.z))};
    const std::vector<glm::vec3>& m_cells;
    std::vector<std::unique_ptr<btCollisionObject>> m_tiles;
    std::unique_ptr<btRigidBody> m_flyer;
};

// The first step includes making and adding the objects, as the engine's first step does, and Bullet's
// second step, which moves the new objects from the broadphase's tree of moving objects into its tree of
// resting ones: the engine's first step does that in its pass for triggers.
void RawBulletStatics(benchmark::State& state, int count, bool first) {
    const std::vector<glm::vec3> cells = Grid(count);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<RawStatics>(cells);
        if (first) {
            state.ResumeTiming();
            world->Fill();
            world->Step();
            world->Step();
        } else {
            world->Fill();
            world->Step();
            world->Step();
            state.ResumeTiming();
            for (int i = 0; i < kSteadySteps; ++i)
                world->Step();
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    ReportSteps(state, first ? 1 : kSteadySteps);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench_support::Comparison> comparisons;
    for (const bool first : {true, false})
        for (int count : kSizes) {
            const std::string suffix = fmt::format("{}/{}", first ? "FirstStep" : "SteadyStep", count);
            comparisons.push_back(
                {{"EngineStatics/" + suffix,
                  [count, first](benchmark::State& state) { EngineStatics(state, count, first); }},
                 {"RawBulletStatics/" + suffix,
                  [count, first](benchmark::State& state) { RawBulletStatics(state, count, first); }},
                 "step",
                 first ? benchmark::kMillisecond : benchmark::kMicrosecond,
                 1});
        }
    return bench_support::RunAndCompare(argc, argv, comparisons);
}
