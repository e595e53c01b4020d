#pragma once
// A picture of the game without any display: a headless run of a scene (and of a scenario script, when
// given), drawn by the OpenGL renderer offscreen (EGL, no display needed) and written as a PNG file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "frontend/headless/HeadlessGame.h"

namespace frontend {

struct ScreenshotOptions {
    // Without a data folder the picture is taken on a fresh temporary one.
    GameOptions game;
    // The scene to start in; empty: the first scene.
    std::string scene;
    // Frames run before the picture is taken (after the script). [Limit: >= 0]
    std::int64_t frames = 2;
    // A scenario script run first, on the started scene; unset: none.
    std::optional<std::filesystem::path> script;
    std::filesystem::path out;
    // Draws the navigation mesh, its obstacles and the agents' paths over the scene.
    bool navigationDebug = false;
    // [Limit: 1..16384 each]
    int width = 1280;
    int height = 720;
};

// Parses "WxH" ("1280x720"). False when it is not two positive whole numbers.
bool ParseSize(const std::string& text, int& width, int& height);

// Returns 0 when the picture was written (told on `out`), 1 on any failure (told on `err`).
int WriteScreenshot(const ScreenshotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace frontend
