#pragma once
// The check that a scene plays the same way every time: the scene runs twice on fresh data folders with
// the same seed, wall clock and scripted input, and the state of the two runs (GameState.h) is compared
// after every frame. Where they part, the result names the first frame and the first line of state (an
// object and its field, a setting, the random source...) that differs, with its value in each run.
#include <cstdint>
#include <optional>
#include <string>

#include "frontend/headless/HeadlessGame.h"

namespace frontend {

struct RunsPart {
    std::int64_t frame = 0;
    std::string key;
    // The line's value in each run; empty where that run has no such line.
    std::string first;
    std::string second;
    // "at frame 12, /Player Mover.speed: 3 in the first run, 4 in the second".
    std::string Describe() const;
};

struct DeterminismCheck {
    // The game to run (content folder, seed, extra scenes...); its data folder is replaced by fresh ones.
    GameOptions game;
    std::string scene;
    // Scenario script text run after the scene is loaded: the input both runs get.
    std::string input;
};

// Nothing when both runs reach the same state after every frame. Throws scenario::ScriptError when the
// scene does not load or the input script fails.
std::optional<RunsPart> CompareRuns(const DeterminismCheck& check);

}  // namespace frontend
