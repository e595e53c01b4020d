#pragma once
// Benchmarks whose iteration runs a number of frames from a fresh start: "items" for the comparison and
// the cost of one frame.
#include <benchmark/benchmark.h>

namespace bench_support {

inline void ReportPerFrame(benchmark::State& state, int frames) {
    state.counters["items"] = frames;
    state.counters["frame"] = benchmark::Counter(
        frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Each iteration: `restart` untimed, then `frames` timed calls of `frame`.
template <typename Restart, typename Frame>
void RestartedFrames(benchmark::State& state, int frames, Restart restart, Frame frame) {
    for (auto _ : state) {
        state.PauseTiming();
        restart();
        state.ResumeTiming();
        for (int i = 0; i < frames; ++i)
            frame();
    }
    ReportPerFrame(state, frames);
}

}  // namespace bench_support
