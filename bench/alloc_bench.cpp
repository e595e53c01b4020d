// Heap allocations in steady play: per frame of Level1, of the defence test level with agents walking,
// and of the main menu (with the pointer resting over a button and the frame drawn into a draw list, as the
// window does; the menu also with the daily gift counting down), and per object of copying a two-object
// template 2,000 times; per Get and Return of an object pool, plain and through the pool manager
// (TryGetPoolable / TryPool of a template copy). Counted by this program's own global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/base/Log.h"
#include "engine/object/Scene.h"
#include "engine/reflect/TemplateCopy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/FrameRecorder.h"
#include "engine/ui/ScreenRect.h"
#include "frontend/headless/HeadlessGame.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/core/Poolable.h"
#include "game/defence/agents/LevelManager.h"
#include "game/economy/DailyRewardController.h"
#include "game/menu/TowerDefenseMainMenu.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// The replacements below pair malloc with free themselves; g++ at -O3 inlines them into the same function
// and then takes the pair for a mismatch between new and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t alignment = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kWarmUpFrames = 240;

long long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

frontend::GameOptions Options() {
    frontend::GameOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "vorthanix-alloc-bench";
    std::filesystem::remove_all(options.dataDir);
    return options;
}

// The centre of the first shown button-sized rectangle under `path`, or the screen's centre.
glm::vec2 PointOver(engine::Engine& engine, const char* path) {
    if (const engine::SceneObject* object = engine.scenes().Find(path))
        if (const auto* rect = object->GetComponent<engine::ScreenRect>()) return rect->screenRect().center();
    return engine.input().screenSize() * 0.5f;
}

// Frames of `scene` with the pointer resting at the point over `hoverPath`, each drawn into a draw list;
// `prepare` runs once the scene is in.
void SteadyFrames(benchmark::State& state, const char* scene, const char* hoverPath,
                  void (*prepare)(engine::Engine&) = nullptr) {
    engine::log::SetConsoleEnabled(false);
    frontend::HeadlessGame game(Options());
    if (!game.Start()) {
        state.SkipWithError("the game does not start");
        return;
    }
    game.RunFrames(10);
    if (game.engine().scenes().activeName() != scene && !game.engine().scenes().LoadNow(scene)) {
        state.SkipWithError("the scene does not load");
        return;
    }
    engine::render::FrameRecorder recorder;
    engine::render::DrawList list;
    const auto frame = [&] {
        game.RunFrame();
        recorder.Record(game.engine(), list);
    };
    if (prepare) prepare(game.engine());
    game.RunFrames(2);
    const glm::vec2 point = PointOver(game.engine(), hoverPath);
    game.engine().input().PointerMove(point.x, point.y);
    for (int i = 0; i < kWarmUpFrames; ++i)
        frame();
    long long frames = 0;
    const long long before = Allocations();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const long long allocations = Allocations() - before;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
    state.counters["ui"] = static_cast<double>(list.ui.size());
}

void Level1Frame(benchmark::State& state) {
    SteadyFrames(state, "Level1", "/Canvas");
}

void MainMenuFrame(benchmark::State& state) {
    SteadyFrames(state, "MainMenu", "/Menu/Start/PlayButton");
}

// The menu's main page with the daily gift just taken, so that its button counts down to the next.
void MainMenuCountdownFrame(benchmark::State& state) {
    SteadyFrames(state, "MainMenu", "/Menu/Main/Body/DailyRewardButton", [](engine::Engine& engine) {
        if (auto* daily = _Vantor::DailyRewardController::Instance()) daily->ResetNextRewardTime();
        if (engine::SceneObject* menu = engine.scenes().Find("/Menu"))
            if (auto* pages = menu->GetComponent<TowerDefense::UI::HUD::TowerDefenseMainMenu>())
                pages->ShowMainMenuScreen();
    });
}

// The defence test level with its first enemies walking their route (the waves started at once, the
// frames measured between spawns: 4 to 5 s into the waves, five agents on their way to the bases).
void DefenceWalkFrame(benchmark::State& state) {
    SteadyFrames(state, "DefenceTest", "/Level", [](engine::Engine&) {
        if (auto* level = TowerDefense::Level::LevelManager::instance()) level->BuildingCompleted();
    });
}

// A parent and a child, each with a component with a few fields, the child's referring to the parent.
struct Marker : engine::Component {
    int value = 3;
    float weight = 0.5f;
    engine::Ref<engine::SceneObject> owner;
};
const auto markerType = engine::reflect::Register<Marker>("Bench::Marker")
                            .Field("value", &Marker::value)
                            .Field("weight", &Marker::weight)
                            .Field("owner", &Marker::owner);

void TemplateCopies(benchmark::State& state) {
    constexpr int kCopies = 2000;
    engine::log::SetConsoleEnabled(false);
    engine::EngineOptions options;
    options.dataFolder = std::filesystem::temp_directory_path() / "vorthanix-alloc-bench-copies";
    engine::Engine engine(options);
    engine::Scene templates("Templates");
    engine::SceneObject& top = templates.CreateObject("Crate");
    top.AddComponent<Marker>().owner = &top;
    top.CreateChild("Lid").AddComponent<Marker>().owner = &top;
    double perObject = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<engine::Scene>("Copies");
        state.ResumeTiming();
        const long long before = Allocations();
        for (int i = 0; i < kCopies; ++i)
            engine::CopyFromTemplate(top, *scene);
        perObject = static_cast<double>(Allocations() - before) / (2.0 * kCopies);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["allocs/object"] = perObject;
}

// One Get and one Return of a pool that has grown to hold what is taken.
void PoolGetReturn(benchmark::State& state) {
    int made = 0;
    Core::Utilities::Pool<int> pool([&made] { return ++made; }, [](int) {}, 16);
    const long long before = Allocations();
    long long operations = 0;
    for (auto _ : state) {
        const int element = pool.Get();
        benchmark::DoNotOptimize(element);
        pool.Return(element);
        operations += 2;
    }
    state.counters["allocs/op"] =
        static_cast<double>(Allocations() - before) / static_cast<double>(operations);
    state.counters["ns/op"] = benchmark::Counter(static_cast<double>(operations),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// TryGetPoolable and TryPool of a copy of a poolable template, with its pool made by the pool manager.
void PooledCopyGetReturn(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    engine::EngineOptions options;
    options.dataFolder = std::filesystem::temp_directory_path() / "vorthanix-alloc-bench-pools";
    engine::Engine engine(options);
    engine.scenes().Register("Pools", [](engine::Scene& scene) {
        engine::SceneObject& shell = scene.CreateObject("Shell", false);
        shell.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 4;
        shell.AddComponent<Marker>().owner = &shell;
        scene.CreateObject("Pools").AddComponent<Core::Utilities::PoolManager>().poolables.emplace_back(
            shell.GetComponent<Core::Utilities::Poolable>());
    });
    engine.scenes().LoadNow("Pools");
    engine.RunFrame(1.0f / 60);
    engine::SceneObject& prefab = *engine.scenes().active().Find("/Shell");
    // Warm-up: the copy's first trip out and back sizes every list it passes through.
    for (int i = 0; i < 4; ++i)
        Core::Utilities::Poolable::TryPool(Core::Utilities::Poolable::TryGetPoolable(prefab));
    const long long before = Allocations();
    long long operations = 0;
    for (auto _ : state) {
        engine::SceneObject& copy = Core::Utilities::Poolable::TryGetPoolable(prefab);
        benchmark::DoNotOptimize(&copy);
        Core::Utilities::Poolable::TryPool(copy);
        operations += 2;
    }
    state.counters["allocs/op"] =
        static_cast<double>(Allocations() - before) / static_cast<double>(operations);
    state.counters["ns/op"] = benchmark::Counter(static_cast<double>(operations),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(PoolGetReturn);
BENCHMARK(PooledCopyGetReturn);
BENCHMARK(Level1Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(MainMenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(MainMenuCountdownFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(DefenceWalkFrame)->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK(TemplateCopies)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
