// Fuzz target of the scenario-script parser: any bytes give a script or a ScriptError, never a crash.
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
