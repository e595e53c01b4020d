// Per-frame cost of components whose per-frame step does nothing, beside a plain loop of virtual calls
// over the same number of heap objects.
#include <benchmark/benchmark.h>

#include "bench/support/BenchEngine.h"
#include "bench/support/Comparison.h"
#include "bench/support/PlainObjects.h"
#include "engine/loop/Engine.h"
#include "engine/object/Scene.h"

namespace {

constexpr int kCount = 10000;

struct Idle : engine::Component {
    void FrameStep() override { benchmark::ClobberMemory(); }
};

void EngineFrame(benchmark::State& state) {
    const auto engine = bench_support::QuietEngine();
    for (int i = 0; i < kCount; ++i)
        engine->scenes().active().CreateObject("Idle").AddComponent<Idle>();
    engine->RunFrame(1.0f / 60);  // first activations
    for (auto _ : state)
        engine->RunFrame(1.0f / 60);
    state.counters["items"] = kCount;
}

void PlainVirtualLoop(benchmark::State& state) {
    auto objects = bench_support::MakePlainObjects(kCount);
    for (auto _ : state)
        for (auto& o : objects)
            o->Step();
    state.counters["items"] = kCount;
}

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunAndCompare(
        argc, argv, {{{"EngineFrame", EngineFrame}, {"PlainVirtualLoop", PlainVirtualLoop}, "component"}});
}
