// Per-frame cost of components whose per-frame step does nothing, beside a plain loop of virtual calls
// over the same number of heap objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/Comparison.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kCount = 10000;

struct Idle : engine::Component {
    void FrameStep() override { benchmark::ClobberMemory(); }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Step() = 0;
};
struct Plain : PlainBase {
    void Step() override { benchmark::ClobberMemory(); }
};

void EngineFrame(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    engine::EngineOptions options;
    options.dataFolder = std::filesystem::temp_directory_path() / "vorthanix-bench";
    engine::Engine engine(options);
    for (int i = 0; i < kCount; ++i)
        engine.scenes().active().CreateObject("Idle").AddComponent<Idle>();
    engine.RunFrame(1.0f / 60);  // first activations
    for (auto _ : state)
        engine.RunFrame(1.0f / 60);
    state.counters["items"] = kCount;
}

void PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kCount; ++i)
        objects.push_back(std::make_unique<Plain>());
    for (auto _ : state)
        for (auto& o : objects)
            o->Step();
    state.counters["items"] = kCount;
}

}  // namespace

BENCHMARK(EngineFrame);
BENCHMARK(PlainVirtualLoop);

int main(int argc, char** argv) {
    return bench_support::RunAndCompare(argc, argv, {{"EngineFrame", "PlainVirtualLoop", "component"}});
}
