// Many static colliders (a level's ground tiles, walls and props) and one body flying over them, at 10,000
// and 100,000 colliders: the first step, which puts every collider into the world, and then the steady
// step, where nothing but the body moves, or the body and 100 of the colliders (each moved by its
// transform every step). Beside raw Bullet given the same colliders the best way it allows: boxes of one
// shared shape as the children of one compound shape, added in a shuffled order (inserting a grid in its
// own order degrades the compound's bounding volume tree), behind one resting collision object; moved
// children are placed without recomputing the compound's bounds, which they stay inside.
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
#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSteadySteps = 100;
constexpr int kSizes[] = {10000, 100000};
constexpr int kMovingCounts[] = {0, 100};
constexpr float kSpacing = 2;
// Moved colliders bob down by this much every other step, staying inside the bounds of them all.
constexpr float kBob = 0.1f;
// The flyer skims the tiles (their tops at 0.5): inside the bounds of them all, touching none.
const glm::vec3 kFlyerStart{0, 0.95f, 0};
constexpr float kFlyerRadius = 0.4f;
const glm::vec3 kFlyerVelocity{3, 0, 2};

// Unit boxes on a square grid in the XZ plane, row by row, as a level lays them out.
std::vector<glm::vec3> Grid(int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    std::vector<glm::vec3> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back({(i % side - side / 2) * kSpacing, 0, (i / side - side / 2) * kSpacing});
    return cells;
}

// Which cells move in the steady steps: `moving` of them spread over the grid.
std::vector<std::size_t> MovingCells(std::size_t cells, int moving) {
    std::vector<std::size_t> picked;
    for (int i = 0; i < moving; ++i)
        picked.push_back(cells * static_cast<std::size_t>(i) / static_cast<std::size_t>(moving));
    return picked;
}

glm::vec3 Bobbed(const glm::vec3& at, int step) {
    return at - glm::vec3(0, step % 2 == 0 ? kBob : 0, 0);
}

void BuildScene(engine::Scene& scene, const std::vector<glm::vec3>& cells,
                std::vector<engine::SceneObject*>& tiles) {
    tiles.clear();
    for (const glm::vec3& at : cells) {
        engine::SceneObject& tile = scene.CreateObject("Tile");
        tile.transform().SetPosition(at);
        tile.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
        tiles.push_back(&tile);
    }
    engine::SceneObject& flyer = scene.CreateObject("Flyer");
    flyer.transform().SetPosition(kFlyerStart);
    flyer.AddComponent<engine::SphereCollider>().SetRadius(kFlyerRadius);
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
// after it, each moving `moving` colliders. One iteration per repetition: the untimed loads dwarf the timed
// steps.
void EngineStatics(benchmark::State& state, int count, bool first, int moving) {
    const auto engine = bench_support::QuietEngine();
    const std::vector<glm::vec3> cells = Grid(count);
    const std::vector<std::size_t> movers = MovingCells(cells.size(), moving);
    std::vector<engine::SceneObject*> tiles;
    engine->scenes().Register("Tiles", [&](engine::Scene& scene) { BuildScene(scene, cells, tiles); });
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
        for (int i = 0; i < kSteadySteps; ++i) {
            for (std::size_t cell : movers)
                tiles[cell]->transform().SetPosition(Bobbed(cells[cell], i));
            engine->RunFrame(kStep);
        }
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
        m_world.removeCollisionObject(&m_tiles);
    }

    // Makes the tiles, children of one shared shape, in a shuffled order.
    void Fill() {
        std::vector<std::size_t> order(m_cells.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(11));
        m_childOf.resize(order.size());
        for (std::size_t i : order) {
            m_childOf[i] = m_compound.getNumChildShapes();
            m_compound.addChildShape(Placed(m_cells[i]), &m_box);
        }
        m_tiles.setCollisionShape(&m_compound);
        m_tiles.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        m_tiles.setActivationState(ISLAND_SLEEPING);
        m_world.addCollisionObject(&m_tiles, 1, -1);
        m_world.addRigidBody(m_flyer.get(), 1, -1);
    }

    // Places the tiles of `cells` for steady step `step`.
    void Move(const std::vector<std::size_t>& cells, int step) {
        if (cells.empty()) return;
        for (std::size_t cell : cells)
            m_compound.updateChildTransform(m_childOf[cell], Placed(Bobbed(m_cells[cell], step)), false);
        m_world.updateSingleAabb(&m_tiles);
    }

    // One step, and the flyer's placement read back.
    void Step() {
        m_world.stepSimulation(kStep, 0, kStep);
        btTransform t;
        m_motion.getWorldTransform(t);
        benchmark::DoNotOptimize(t);
    }

private:
    static btTransform Placed(const glm::vec3& at) {
        return btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
    }

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    btBoxShape m_box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape m_sphere{kFlyerRadius};
    btDefaultMotionState m_motion{
        btTransform(btQuaternion::getIdentity(), btVector3(kFlyerStart.x, kFlyerStart.y, kFlyerStart.z))};
    const std::vector<glm::vec3>& m_cells;
    btCompoundShape m_compound{true};
    btCollisionObject m_tiles;
    std::vector<int> m_childOf;  // child of each cell
    std::unique_ptr<btRigidBody> m_flyer;
};

// The first step includes making and adding the tiles, as the engine's first step does, and Bullet's
// second step, which moves new objects from the broadphase's tree of moving objects into its tree of
// resting ones: the engine's first step does that in its pass for triggers.
void RawBulletStatics(benchmark::State& state, int count, bool first, int moving) {
    const std::vector<glm::vec3> cells = Grid(count);
    const std::vector<std::size_t> movers = MovingCells(cells.size(), moving);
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
            for (int i = 0; i < kSteadySteps; ++i) {
                world->Move(movers, i);
                world->Step();
            }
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
    auto compare = [&](const std::string& suffix, int count, bool first, int moving) {
        comparisons.push_back(
            {{"EngineStatics/" + suffix,
              [=](benchmark::State& state) { EngineStatics(state, count, first, moving); }},
             {"RawBulletStatics/" + suffix,
              [=](benchmark::State& state) { RawBulletStatics(state, count, first, moving); }},
             "step",
             first ? benchmark::kMillisecond : benchmark::kMicrosecond,
             1});
    };
    for (int count : kSizes)
        compare(fmt::format("FirstStep/{}", count), count, true, 0);
    for (int count : kSizes)
        for (int moving : kMovingCounts)
            compare(fmt::format("SteadyStep/{}/moving:{}", count, moving), count, false, moving);
    return bench_support::RunAndCompare(argc, argv, comparisons);
}
