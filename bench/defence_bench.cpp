// Frames of the defence test level with 100, 1,000 and 2,000 grunts walking its forked route (no towers),
// beside the navigation benchmark's raw crowd updating the same agents, from the same starts to the same
// goals, on the level's own mesh. The ratio is what the level adds on top of the crowd: the agents' own
// steps, their bodies meeting the node volumes, home-base attackers and the rest of the engine's frame.
// The agents stand on a grid over the level's near two thirds (crowded at 2,000, as on both sides).
#include <benchmark/benchmark.h>

#include <DetourNavMesh.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/BenchEngine.h"
#include "bench/support/Comparison.h"
#include "bench/support/PerFrame.h"
#include "bench/support/RawCrowd.h"
#include "engine/content/ContentFolder.h"
#include "engine/loop/Engine.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/object/Scene.h"
#include "game/core/Poolable.h"
#include "game/defence/agents/FlyingAgent.h"
#include "game/defence/agents/Node.h"
#include "game/defence/agents/Wave.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerRun = 10;
constexpr int kSizes[] = {100, 1000, 2000};

struct DefenceField {
    engine::content::ContentFolder content{VORTHANIX_CONTENT_DIR};
    std::unique_ptr<engine::Engine> engine = bench_support::QuietEngine();
    std::vector<TowerDefense::Agents::FlyingAgent*> agents;
    std::vector<TowerDefense::Nodes::Node*> forks;  // each agent's first node
    std::vector<glm::vec3> starts, goals;
    bench_support::CrowdAgentShape shape;

    explicit DefenceField(int size) {
        engine->scenes().Register("DefenceTest",
                                  [this](engine::Scene& scene) { content.LoadScene("DefenceTest", scene); });
        engine->scenes().LoadNow("DefenceTest");
        engine->RunFrame(kFrame);
        engine::Scene& scene = engine->scenes().active();
        auto* wave = scene.Find("Level/Wave1")->GetComponent<TowerDefense::Level::Wave>();
        engine::SceneObject& prefab = *wave->spawnInstructions.front().agentConfiguration->agentPrefab;
        auto* west = scene.Find("ForkWest")->GetComponent<TowerDefense::Nodes::Node>();
        auto* east = scene.Find("ForkEast")->GetComponent<TowerDefense::Nodes::Node>();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(size))));
        const float spacing = std::min(2.5f, 26.0f / static_cast<float>(side));
        for (int i = 0; i < size; ++i) {
            const glm::vec3 at{(i % side - (side - 1) * 0.5f) * spacing, 0,
                               -13.0f + (i / side) * spacing * 0.7f};
            auto* agent =
                Core::Utilities::Poolable::TryGetPoolable<TowerDefense::Agents::FlyingAgent>(prefab);
            agent->transform().SetPosition(at);
            agent->Initialize();
            agents.push_back(agent);
            forks.push_back(at.x < 0 ? west : east);
            starts.push_back(at);
            goals.push_back(forks.back()->transform().position());
        }
        const engine::NavMeshAgent& nav = *agents.front()->navAgent();
        shape = {nav.radius, nav.height, nav.speed, nav.acceleration};
        engine->RunFrame(kFrame);
    }
    void Restart() {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            agents[i]->navAgent()->Warp(starts[i]);
            agents[i]->SetNode(forks[i]);
            agents[i]->MoveToNode();
        }
        engine->RunFrame(kFrame);  // the paths are planned
    }
    const dtNavMesh& mesh() { return engine->subsystem<engine::NavigationWorld>().builtMesh()->mesh(); }
};

void DefenceLevel(benchmark::State& state, int size) {
    DefenceField field(size);
    bench_support::RestartedFrames(
        state, kFramesPerRun, [&] { field.Restart(); }, [&] { field.engine->RunFrame(kFrame); });
}

void RawDetourCrowd(benchmark::State& state, int size) {
    DefenceField field(size);  // for its mesh and placements only: its own agents stay where they are
    bench_support::RawCrowd crowd(field.mesh(), field.starts, field.goals, field.shape, kFrame);
    bench_support::RestartedFrames(
        state, kFramesPerRun, [&] { crowd.Restart(); }, [&] { crowd.Update(); });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench_support::Comparison> comparisons;
    for (int size : kSizes)
        comparisons.push_back({{fmt::format("DefenceLevel/{}", size),
                                [size](benchmark::State& state) { DefenceLevel(state, size); }},
                               {fmt::format("RawDetourCrowd/{}", size),
                                [size](benchmark::State& state) { RawDetourCrowd(state, size); }},
                               "frame",
                               benchmark::kMicrosecond});
    return bench_support::RunAndCompare(argc, argv, comparisons);
}
