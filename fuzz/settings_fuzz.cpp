// The settings file parser on arbitrary text: it either returns values or throws std::runtime_error
// (or nlohmann's parse error); nothing else may escape and nothing may crash. What it keeps must write
// out and read back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto parsed = engine::SettingsStore::Parse(text);
        const auto again = engine::SettingsStore::Parse(engine::SettingsStore::Serialize(parsed.values));
        if (again.values != parsed.values || !again.refused.empty()) std::abort();
    } catch (const std::runtime_error&) {
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
