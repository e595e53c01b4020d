// Loading Level5 from the main menu: built at once (the whole read, build and activation in one frame),
// beside a background load, whose longest frame is what the loading page shows at worst. The frames of the
// background load run the menu as the loading page does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/base/Log.h"
#include "frontend/headless/HeadlessGame.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kLevel = "Level5";

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// A game at its main menu.
bool StartAtMenu(frontend::HeadlessGame& game, benchmark::State& state) {
    if (!game.Start()) {
        state.SkipWithError("the game does not start");
        return false;
    }
    game.RunFrames(10);
    return true;
}

frontend::GameOptions Options() {
    frontend::GameOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "vorthanix-loading-bench";
    std::filesystem::remove_all(options.dataDir);
    return options;
}

void BackToMenu(frontend::HeadlessGame& game) {
    game.engine().scenes().LoadNow("MainMenu");
    game.RunFrames(2);
}

void Level5AtOnce(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    frontend::HeadlessGame game(Options());
    if (!StartAtMenu(game, state)) return;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!game.engine().scenes().LoadNow(kLevel)) {
            state.SkipWithError("Level5 does not load");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.PauseTiming();
        BackToMenu(game);
        state.ResumeTiming();
    }
}

void Level5InBackground(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    frontend::HeadlessGame game(Options());
    if (!StartAtMenu(game, state)) return;
    double longest = 0, lastFrame = 0, frames = 0;
    for (auto _ : state) {
        const auto load = game.engine().scenes().LoadInBackground(kLevel);
        const Clock::time_point start = Clock::now();
        int count = 0;
        double slowest = 0, activation = 0;
        while (!load->isDone()) {
            const Clock::time_point frameStart = Clock::now();
            game.RunFrame();
            const double took = Milliseconds(Clock::now() - frameStart);
            // The last frame swaps the scenes in: the creation steps of the whole level run in it.
            if (load->isDone())
                activation = took;
            else
                slowest = std::max(slowest, took);
            ++count;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (load->failed()) {
            state.SkipWithError("Level5 does not load");
            return;
        }
        longest = std::max(longest, slowest);
        lastFrame = std::max(lastFrame, activation);
        frames = count;
        state.PauseTiming();
        BackToMenu(game);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["longest_build_frame_ms"] = longest;
    state.counters["activation_frame_ms"] = lastFrame;
}

}  // namespace

BENCHMARK(Level5AtOnce)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Level5InBackground)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
