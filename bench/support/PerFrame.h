#pragma once
// The counters of a benchmark whose iteration runs `frames` frames: "items" for the comparison and the
// cost of one frame.
#include <benchmark/benchmark.h>

namespace bench_support {

inline void ReportPerFrame(benchmark::State& state, int frames) {
    state.counters["items"] = frames;
    state.counters["frame"] = benchmark::Counter(
        frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace bench_support
