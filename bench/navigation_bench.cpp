// Navigation figures, printed in one run:
// - one crowd update with 100, 1,000 and 2,000 agents through the engine (a frame: the navigation phase
//   moving every agent and writing its object's placement back) beside raw DetourCrowd updating the same
//   agents on the same mesh and reading their positions out;
// - the navigation-mesh build of the shipped test range through the engine (its sources read, the tiled
//   mesh built, the query and the crowd made, its walkers back on it) beside the Recast and tile-cache build
//   of the same triangles alone;
// - two frames with 1,000 agents walking, in which one obstacle is added across their way (its tiles
//   re-carved, the agents crossing it planning again) and then removed, beside the same two frames without
//   it (the difference is the obstacle's cost).
// Every measured run starts from the same placement of the agents, on both sides.
#include <benchmark/benchmark.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/core.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchEngine.h"
#include "bench/support/Comparison.h"
#include "bench/support/PerFrame.h"
#include "bench/support/RawCrowd.h"
#include "engine/content/ContentFolder.h"
#include "engine/loop/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuild.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationSource.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/SourceGeometry.h"
#include "engine/object/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerRun = 10;
constexpr float kField = 130;     // metres along each side of the ground
constexpr float kSpacing = 2.5f;  // between agents at the start
constexpr int kSizes[] = {100, 1000, 2000};

// Agents on a square grid at the field's centre, each heading for its mirror image across x = 0.
struct Layout {
    std::vector<glm::vec3> starts, goals;
};

Layout MakeLayout(int agents) {
    Layout layout;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(agents))));
    const float half = (side - 1) * kSpacing * 0.5f;
    for (int i = 0; i < agents; ++i) {
        const glm::vec3 at{(i % side) * kSpacing - half, 0, (i / side) * kSpacing - half};
        layout.starts.push_back(at);
        layout.goals.push_back({-at.x, 0, at.z});
    }
    return layout;
}

// An engine with the field and its agents loaded and their mesh built.
struct EngineField {
    std::unique_ptr<engine::Engine> engine = bench_support::QuietEngine();
    std::vector<engine::NavMeshAgent*> agents;
    engine::NavMeshObstacle* obstacle = nullptr;
    Layout layout;

    explicit EngineField(int size) : layout(MakeLayout(size)) {
        engine->scenes().Register("Field", [this](engine::Scene& scene) {
            engine::SceneObject& ground = scene.CreateObject("Ground");
            ground.transform().SetPosition({0, -0.25f, 0});
            ground.transform().SetLocalScale({kField, 0.5f, kField});
            ground.AddComponent<engine::NavigationSource>();
            for (const glm::vec3& start : layout.starts) {
                engine::SceneObject& walker = scene.CreateObject("Walker");
                walker.transform().SetPosition(start);
                agents.push_back(&walker.AddComponent<engine::NavMeshAgent>());
            }
            engine::SceneObject& gate = scene.CreateObject("Gate", false);
            gate.transform().SetPosition({0, 1, 0});
            obstacle = &gate.AddComponent<engine::NavMeshObstacle>();
            obstacle->size = {1, 2, 8};
        });
        engine->scenes().LoadNow("Field");
        engine->RunFrame(kFrame);
    }
    void Restart() {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            agents[i]->Warp(layout.starts[i]);
            agents[i]->SetDestination(layout.goals[i]);
        }
        engine->RunFrame(kFrame);  // the paths are planned
    }
    engine::NavigationWorld& world() { return engine->subsystem<engine::NavigationWorld>(); }
};

void EngineCrowd(benchmark::State& state, int size) {
    EngineField field(size);
    bench_support::RestartedFrames(
        state, kFramesPerRun, [&] { field.Restart(); }, [&] { field.engine->RunFrame(kFrame); });
}

void RawDetourCrowd(benchmark::State& state, int size) {
    EngineField field(size);  // for its mesh only: its own agents stay where they are
    // The same agents in a crowd of their own, on the engine's mesh.
    bench_support::RawCrowd crowd(field.world().builtMesh()->mesh(), field.layout.starts, field.layout.goals,
                                  {}, kFrame);
    bench_support::RestartedFrames(
        state, kFramesPerRun, [&] { crowd.Restart(); }, [&] { crowd.Update(); });
}

// The shipped test range, loaded from the content folder.
std::unique_ptr<engine::Engine> TestRange() {
    auto engine = bench_support::QuietEngine();
    engine->scenes().Register("TestRange", [](engine::Scene& scene) {
        engine::content::ContentFolder(VORTHANIX_CONTENT_DIR).LoadScene("TestRange", scene);
    });
    engine->scenes().LoadNow("TestRange");
    engine->RunFrame(kFrame);
    return engine;
}

std::vector<engine::NavigationSource*> Sources(engine::Scene& scene) {
    std::vector<engine::NavigationSource*> sources;
    for (const auto& root : scene.roots())
        for (engine::NavigationSource* source : root->GetComponentsInChildren<engine::NavigationSource>())
            sources.push_back(source);
    return sources;
}

void EngineMeshBuild(benchmark::State& state) {
    const auto engine = TestRange();
    engine::NavigationSource& first = *Sources(engine->scenes().active()).front();
    auto& world = engine->subsystem<engine::NavigationWorld>();
    for (auto _ : state) {
        state.PauseTiming();
        first.SetEnabled(false);
        first.SetEnabled(true);  // the next use builds the mesh again
        state.ResumeTiming();
        if (!world.hasMesh()) state.SkipWithError("the test range has no mesh");
    }
    state.counters["items"] = 1;
}

void RawRecastBuild(benchmark::State& state) {
    const auto engine = TestRange();
    const engine::navigation::BuildGeometry geometry =
        engine::navigation::CollectGeometry(Sources(engine->scenes().active()));
    for (auto _ : state) {
        const auto built = engine::navigation::Build(geometry, {});
        dtNavMeshQuery* query = dtAllocNavMeshQuery();
        query->init(&built->mesh(), 4096);
        benchmark::DoNotOptimize(query);
        dtFreeNavMeshQuery(query);
    }
    state.counters["items"] = 1;
}

// Two frames with 1,000 agents walking, with or without an obstacle added in the first and removed in the
// second.
void ObstacleFrames(benchmark::State& state, bool withObstacle) {
    EngineField field(1000);
    for (auto _ : state) {
        state.PauseTiming();
        field.Restart();
        for (int i = 0; i < 5; ++i)
            field.engine->RunFrame(kFrame);
        state.ResumeTiming();
        if (withObstacle) field.obstacle->sceneObject().SetActive(true);
        field.engine->RunFrame(kFrame);
        if (withObstacle) field.obstacle->sceneObject().SetActive(false);
        field.engine->RunFrame(kFrame);
    }
    state.counters["items"] = 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench_support::Comparison> comparisons;
    for (int size : kSizes)
        comparisons.push_back({{fmt::format("EngineCrowd/{}", size),
                                [size](benchmark::State& state) { EngineCrowd(state, size); }},
                               {fmt::format("RawDetourCrowd/{}", size),
                                [size](benchmark::State& state) { RawDetourCrowd(state, size); }},
                               "frame",
                               benchmark::kMicrosecond});
    comparisons.push_back({{"EngineMeshBuild/TestRange", EngineMeshBuild},
                           {"RawRecastBuild/TestRange", RawRecastBuild},
                           "build",
                           benchmark::kMillisecond});
    comparisons.push_back(
        {{"ObstacleAddedAndRemoved/1000", [](benchmark::State& s) { ObstacleFrames(s, true); }},
         {"NoObstacle/1000", [](benchmark::State& s) { ObstacleFrames(s, false); }},
         "frame",
         benchmark::kMicrosecond});
    return bench_support::RunAndCompare(argc, argv, comparisons);
}
