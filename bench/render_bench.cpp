// Offscreen frame time of the busiest shipped scene at 1280 x 720 (recording the frame and painting it with
// SDL's software renderer), beside painting the same triangles with SDL alone in the same run.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/support/Comparison.h"
#include "engine/base/Log.h"
#include "engine/content/ContentFolder.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Offscreen.h"
#include "frontend/headless/HeadlessGame.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSettleFrames = 30;

std::unique_ptr<frontend::HeadlessGame> StartScene(const std::string& scene) {
    frontend::GameOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "vorthanix-bench-render";
    options.deviceId = "bench";
    options.firstScene = scene;
    auto game = std::make_unique<frontend::HeadlessGame>(options);
    if (!game->Start()) return nullptr;
    game->engine().input().SetScreenSize({kWidth, kHeight});
    game->RunFrames(kSettleFrames);
    return game;
}

// The shipped scene whose frame draws the most: triangles first, then UI elements.
std::string BusiestScene() {
    static const std::string busiest = [] {
        std::string best;
        std::size_t bestTriangles = 0, bestUi = 0;
        engine::content::ContentFolder content(VORTHANIX_CONTENT_DIR);
        for (const std::string& name : content.SceneNames()) {
            auto game = StartScene(name);
            if (!game) continue;
            engine::render::DrawList list;
            engine::render::FrameRecorder().Record(game->engine(), list);
            if (best.empty() || list.triangleCount() > bestTriangles ||
                (list.triangleCount() == bestTriangles && list.ui.size() > bestUi)) {
                best = name;
                bestTriangles = list.triangleCount();
                bestUi = list.ui.size();
            }
        }
        std::printf("busiest shipped scene: %s (%zu triangles, %zu UI elements)\n", best.c_str(),
                    bestTriangles, bestUi);
        return best;
    }();
    return busiest;
}

void OffscreenFrame(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    auto game = StartScene(BusiestScene());
    if (!game) return state.SkipWithError("the busiest scene did not start");
    engine::render::Offscreen frame(kWidth, kHeight);
    engine::render::FrameRecorder recorder;
    engine::render::DrawList list;
    for (auto _ : state) {
        recorder.Record(game->engine(), list);
        frame.Paint(list);
    }
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
    state.counters["ui"] = static_cast<double>(list.ui.size());
    state.counters["items"] = 1;
}

void SdlTrianglesAlone(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    auto game = StartScene(BusiestScene());
    if (!game) return state.SkipWithError("the busiest scene did not start");
    engine::render::DrawList list;
    engine::render::FrameRecorder().Record(game->engine(), list);
    std::vector<SDL_Vertex> vertices;
    for (const auto& v : list.world)
        vertices.push_back({{v.position.x, kHeight - v.position.y},
                            {static_cast<Uint8>(v.color.r * 255), static_cast<Uint8>(v.color.g * 255),
                             static_cast<Uint8>(v.color.b * 255), 255},
                            {0, 0}});
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (!vertices.empty())
            SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                               0);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    state.counters["triangles"] = static_cast<double>(vertices.size() / 3);
    state.counters["items"] = 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunAndCompare(argc, argv,
                                        {{{"OffscreenFrame", OffscreenFrame},
                                          {"SdlTrianglesAlone", SdlTrianglesAlone},
                                          "frame",
                                          benchmark::kMillisecond}});
}
