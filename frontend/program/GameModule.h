#pragma once
// The game itself (engine, platform, game and the headless front-end, with the physics, navigation and
// cipher libraries under them) lives in a module beside the program. The program reads the command line
// alone, so that --version, --help and a bad command line answer without loading any of it; every other
// command loads the module first.
#include <ostream>
#include <string>
#include <vector>

#include "frontend/program/Commands.h"
#include "frontend/program/WindowModule.h"

namespace frontend::game_module {

// What the module hands the program: its functions of Commands.h, and the window parts' loader.
struct Parts {
    int (*playHeadless)(const GameOptions& options, const PlayLength& length, std::ostream& out,
                        std::ostream& err, const std::string& record);
    int (*runScripts)(const std::vector<std::string>& files, const GameOptions& options, std::ostream& out,
                      std::ostream& err, bool echo, bool checkReplay);
    int (*dumpSceneTree)(const GameOptions& options, const std::string& scene, bool digest, std::ostream& out,
                         std::ostream& err);
    int (*checkContentFolder)(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);
    const window_module::Parts* (*loadWindow)(std::ostream& err);
};

// The module's one exported function returns its parts.
inline constexpr const char* kEntryPoint = "vorthanix_game_parts";

// The module's parts, loaded on the first call; nullptr when the module cannot be loaded (the reason, with
// the module's file, is written to `err` once).
const Parts* Load(std::ostream& err);

}  // namespace frontend::game_module
