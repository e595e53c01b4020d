// Frames of the defence test level with 100, 1,000 and 2,000 grunts walking its forked route (no towers),
// beside the navigation benchmark's raw crowd updating the same agents, from the same starts to the same
// goals, on the level's own mesh. The ratio is what the level adds on top of the crowd: the agents' own
// steps, their bodies meeting the node volumes, home-base attackers and the rest of the engine's frame.
// The agents stand on a grid over the level's near two thirds (crowded at 2,000, as on both sides).
#include <benchmark/benchmark.h>

#include <fmt/core.h>

#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/DefenceField.h"
#include "bench/support/PerFrame.h"
#include "bench/support/RawCrowd.h"

namespace {

constexpr int kFramesPerRun = 10;
constexpr int kSizes[] = {100, 1000, 2000};

void DefenceLevel(benchmark::State& state, int size) {
    bench_support::DefenceField field(size);
    bench_support::RestartedFrames(
        state, kFramesPerRun, [&] { field.Restart(); }, [&] { field.RunFrame(); });
}

void RawDetourCrowd(benchmark::State& state, int size) {
    bench_support::DefenceField field(size);  // for its mesh and placements only: its agents stay put
    bench_support::RawCrowd crowd(field.mesh(), field.starts, field.goals, field.shape,
                                  bench_support::kDefenceFrame);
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
