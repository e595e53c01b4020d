// Fuzz target of the scenario-script parser: any bytes give a script or a ScriptError, never a crash.
//
// Built as the save-file target describes (clang, the libraries instrumented too), seeded with the scripts
// of the tests:
//   cmake --build build/fuzz -j8 --target scenario_parser_fuzz
//   mkdir -p /tmp/scenario_parser-corpus
//   build/fuzz/fuzz/scenario_parser_fuzz -max_total_time=240 /tmp/scenario_parser-corpus SEEDS
// where SEEDS are the folders of tests/scenarios (program, language).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frontend/scenario/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const frontend::scenario::Script script = frontend::scenario::ParseScript(text, "fuzz.scn");
        for (const auto& command : script.commands)
            if (command.line <= 0 || command.source.empty()) __builtin_trap();
    } catch (const frontend::scenario::ScriptError&) {
    }
    return 0;
}
