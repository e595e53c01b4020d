// Frames of the defence test level with 100 towers (guns, mortars, missile, slowing and income towers, a
// fifth each, on two rings round the ground) firing at 1,000 and 2,000 grunts that walk its forked route and
// cannot die, beside the sum of the raw floors of the same work in the same run: the navigation benchmark's
// raw crowd moving the same agents from the same starts to the same goals, plus raw Bullet stepping the
// same colliders (ground, nodes, home bases, towers with their range triggers, agents placed where the
// crowd put them, and whatever shots were in flight when the run began). The ratio is what the towers,
// their targetting, launchers, projectiles and pools and the agents' own logic add on top of those floors;
// the level frame at 2,000 agents is the frame time to hold at 60 frames a second. The level also holds
// the few enemies of its first wave, which the raw side does not move.
#include <benchmark/benchmark.h>

#include <fmt/core.h>

#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/DefenceField.h"
#include "bench/support/PerFrame.h"
#include "bench/support/RawCrowd.h"
#include "bench/support/RawPhysicsScene.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/defence/agents/FlyingAgent.h"

namespace {

constexpr int kFramesPerRun = 10;
constexpr int kTowers = 100;
constexpr int kSizes[] = {1000, 2000};

void TowersLevel(benchmark::State& state, int agents) {
    bench_support::DefenceField field(agents, kTowers);
    bench_support::RestartedFrames(
        state, kFramesPerRun, [&] { field.Restart(); }, [&] { field.RunFrame(); });
    state.counters["objects"] = field.engine->subsystem<engine::PhysicsWorld>().bulletObjects();
}

void RawCrowdAndBullet(benchmark::State& state, int agents) {
    // The level for its mesh, its colliders and its placements only: it runs no frame here.
    bench_support::DefenceField field(agents, kTowers);
    std::vector<const engine::SceneObject*> movers;
    for (const auto* agent : field.agents)
        movers.push_back(&agent->sceneObject());
    bench_support::RawPhysicsScene physics(*field.engine, movers);
    bench_support::RawCrowd crowd(field.mesh(), field.starts, field.goals, field.shape,
                                  bench_support::kDefenceFrame);
    const auto frame = [&] {
        crowd.Update();
        const std::vector<glm::vec3>& positions = crowd.positions();
        for (std::size_t i = 0; i < positions.size(); ++i)
            physics.Place(i, positions[i]);
        physics.Step(bench_support::kDefenceFrame);
    };
    bench_support::RestartedFrames(
        state, kFramesPerRun, [&] { crowd.Restart(); }, frame);
    state.counters["objects"] = physics.objects();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench_support::Comparison> comparisons;
    for (int agents : kSizes)
        comparisons.push_back({{fmt::format("TowersLevel/{}", agents),
                                [agents](benchmark::State& state) { TowersLevel(state, agents); }},
                               {fmt::format("RawCrowdAndBullet/{}", agents),
                                [agents](benchmark::State& state) { RawCrowdAndBullet(state, agents); }},
                               "frame",
                               benchmark::kMicrosecond});
    return bench_support::RunAndCompare(argc, argv, comparisons);
}
