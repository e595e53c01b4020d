#include "engine/settings/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path file) : m_file(std::move(file)) {
    Load();
}

namespace {
// Far more than any real set of settings; a bigger file is set aside unread.
constexpr std::size_t kMaxFileBytes = 16 << 20;

template <typename T>
const T* Find(const std::map<std::string, SettingsStore::Value>& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const int* v = Find<int>(m_values, key);
    return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    const float* v = Find<float>(m_values, key);
    return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* v = FindString(key);
    return v ? *v : defaultValue;
}

const std::string* SettingsStore::FindString(const std::string& key) const {
    return Find<std::string>(m_values, key);
}

void SettingsStore::Set(const std::string& key, Value value) {
    auto it = m_values.find(key);
    if (it != m_values.end() && it->second == value) return;
    m_values[key] = std::move(value);
    m_dirty = true;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        log::Warning("Setting \"{}\" refused: {} is not a number the settings file can hold", key, value);
        return;
    }
    Set(key, value);
}

bool SettingsStore::FitsFloat(double value) {
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (m_values.erase(key)) m_dirty = true;
}

void SettingsStore::DeleteAll() {
    if (!m_values.empty()) m_dirty = true;
    m_values.clear();
}

// One JSON object; each key maps to {"int": n}, {"float": x} or {"string": s}, so types survive.
std::string SettingsStore::Serialize(const std::map<std::string, Value>& values) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            out[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value)) {
            // JSON has no infinity: it would be written as null and make the entry unreadable.
            if (std::isfinite(*f)) out[key] = {{"float", *f}};
        } else
            out[key] = {{"string", std::get<std::string>(value)}};
    }
    // The file is JSON, which holds only UTF-8: other bytes in a key or a text are written as U+FFFD
    // rather than failing the write (which at quit would end the program).
    return out.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

namespace {
// The value of one entry, or nothing when the entry does not hold one value its type can hold.
std::optional<SettingsStore::Value> ReadEntry(const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto only = entry.begin();
    const std::string& type = only.key();
    const nlohmann::json& v = only.value();
    if (type == "int" && v.is_number_integer() && v >= INT32_MIN && v <= INT32_MAX) return v.get<int>();
    if (type == "float" && v.is_number() && SettingsStore::FitsFloat(v.get<double>()))
        return static_cast<float>(v.get<double>());
    if (type == "string" && v.is_string()) return v.get<std::string>();
    return std::nullopt;
}
}  // namespace

SettingsStore::Parsed SettingsStore::Parse(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text);  // throws on malformed text
    if (!doc.is_object()) throw std::runtime_error("the settings file is not a JSON object");
    Parsed parsed;
    for (const auto& [key, entry] : doc.items()) {
        if (auto value = ReadEntry(entry))
            parsed.values[key] = std::move(*value);
        else
            parsed.refused.push_back("key \"" + key +
                                     "\" does not hold an int, a float or a string it can keep: " +
                                     entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    return parsed;
}

void SettingsStore::Load() {
    if (m_file.empty()) return;
    files::RemoveInterruptedWrites(m_file);  // no write of this file is under way before the store exists
    std::error_code ec;
    if (!std::filesystem::exists(m_file, ec)) return;
    std::string why;
    const auto text = files::Read(m_file, kMaxFileBytes, &why);
    try {
        if (!text) throw std::runtime_error("it cannot be read: " + why);
        Parsed parsed = Parse(*text);
        m_values = std::move(parsed.values);
        for (const std::string& refused : parsed.refused)
            log::Warning("Settings file {}: {}; that key is dropped", m_file.string(), refused);
        m_dirty = !parsed.refused.empty();
    } catch (const std::exception& e) {
        const std::filesystem::path aside = m_file.string() + ".unreadable";
        std::filesystem::rename(m_file, aside, ec);
        if (ec)
            log::Warning(
                "Settings file {} is unreadable ({}) and cannot be set aside ({}); starting with empty "
                "settings",
                m_file.string(), e.what(), ec.message());
        else
            log::Warning("Settings file {} is unreadable ({}); set aside as {}, starting with empty settings",
                         m_file.string(), e.what(), aside.string());
        m_values.clear();
    }
}

bool SettingsStore::Flush() {
    if (!m_dirty || m_file.empty()) return true;
    const std::string error = files::WriteDurably(m_file, Serialize(m_values));
    if (!error.empty()) {
        log::Error("Cannot save the settings: {}", error);
        return false;
    }
    m_dirty = false;
    return true;
}

}  // namespace engine
