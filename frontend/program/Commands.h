#pragma once
// The program's sub-commands, apart from reading the command line: each returns the exit code (0 when all
// went well, 1 when the game, a script or the content failed) and writes its results to `out` and its
// errors to `err`.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/headless/HeadlessGame.h"

namespace frontend {

// How long a headless run plays; neither set: in real time until the game quits or the user interrupts.
struct PlayLength {
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
};

// Plays without a window and prints each change of the game state; with `record`, records the play into
// that scenario script (frontend/replay/PlayRecorder.h).
int PlayHeadless(const GameOptions& options, const PlayLength& length, std::ostream& out, std::ostream& err,
                 const std::string& record = {});

// Runs each script on a fresh game; without a data folder in `options`, each gets a fresh temporary one.
// With `echo`, each command is told in words before it runs, and only warnings and errors of the game's
// log reach the console; with `checkReplay`, the state digest of each run that reached its end is printed
// before its PASS line ("digest HEX at frame N").
int RunScripts(const std::vector<std::string>& files, const GameOptions& options, std::ostream& out,
               std::ostream& err, bool echo = false, bool checkReplay = false);

// Loads `scene` and prints its tree (and the surviving objects), or with `digest` only the state digest
// of the fresh run ("digest HEX").
int DumpSceneTree(const GameOptions& options, const std::string& scene, bool digest, std::ostream& out,
                  std::ostream& err);

// Loads every scene, template and asset of the folder and prints each problem, one line each.
int CheckContentFolder(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

}  // namespace frontend
