#pragma once
// The game in a window: `RunDesktop` opens a resizable SDL window, runs frames of real time at the game's
// target frame rate (60 per second while it sets none), feeds keyboard, mouse and touch to the engine's
// input, draws every frame with OpenGL (the world through the main camera, then the canvases; F3 shows the
// timing overlay) and plays the sound players through the audio device. It returns when the window is closed
// or the game quits.
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "frontend/desktop/SoundOutput.h"
#include "frontend/headless/HeadlessGame.h"

namespace frontend {

struct DesktopOptions {
    GameOptions game;
    // The window's first size in pixels. [Limit: 1..16384 each]
    int width = 1280;
    int height = 720;
    // Records the play into this scenario script (frontend/replay/PlayRecorder.h); frames then last the
    // game's fixed frame length. Empty: no recording.
    std::string record;
    // Fills the screen instead (at the desktop's own resolution).
    bool fullscreen = false;
    // Stop after this many frames (tests, demonstrations); unset: until closed.
    std::optional<std::int64_t> frames;
    // Called after every frame (tests drive the window through it, as a player would: by pushing input
    // events); returning false ends the run.
    std::function<bool(HeadlessGame&)> afterFrame;
    // Called after each frame is drawn and before it is shown, with the window's GL context current (tests
    // read the frame's pixels in it).
    std::function<void()> afterDraw;
    // The mixer asset whose parameters set the sound levels; empty or missing: full levels.
    std::string mixerAsset = "audio/GameMixer";
    desktop::MixerLevels mixerLevels;
};

// Whether a window can be shown: a video driver other than the dummy and offscreen ones starts and has a
// display. Where it is false, play headless.
bool DisplayAvailable();

// Returns 0 after a normal end, 1 when the window or the first scene cannot be made (told on `err`).
int RunDesktop(const DesktopOptions& options, std::ostream& err);

}  // namespace frontend
