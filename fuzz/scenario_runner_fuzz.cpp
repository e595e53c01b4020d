// Fuzz target of the scenario runner: any script that parses runs against the tour scene of the shipped
// content and ends in a pass or a ScriptError, never a crash. Long waits are cut short so that each input
// stays quick.
//
// Built as the save-file target describes (clang, the libraries instrumented too), seeded with the scripts
// of the tests:
//   cmake --build build/fuzz -j8 --target scenario_runner_fuzz
//   mkdir -p /tmp/scenario_runner-corpus
//   build/fuzz/fuzz/scenario_runner_fuzz -max_total_time=240 /tmp/scenario_runner-corpus SEEDS
// where SEEDS are the folders of tests/scenarios (program, language).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "engine/base/Log.h"
#include "frontend/headless/HeadlessGame.h"
#include "frontend/program/TemporaryFolder.h"
#include "frontend/scenario/ScenarioRunner.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace frontend::scenario;
    Script script;
    try {
        script = ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.scn");
    } catch (const ScriptError&) {
        return 0;
    }
    for (Command& command : script.commands) {
        if (command.kind == CommandKind::Frames) command.count = std::min<std::int64_t>(command.count, 30);
        if (command.kind == CommandKind::Seconds) command.number = std::min(command.number, 0.5);
    }
    // A fresh data folder each time, so that every input runs the same way whatever ran before it.
    const frontend::TemporaryFolder folder;
    frontend::GameOptions options;
    options.dataDir = folder.path();
    options.deviceId = "fuzz-device";
    options.firstScene = "StateTour";
    frontend::HeadlessGame game(options);
    if (!game.Start()) return 0;
    std::ostringstream out;
    try {
        ScenarioRunner(game, out).Run(script);
    } catch (const ScriptError&) {
    }
    return 0;
}
