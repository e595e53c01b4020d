#pragma once
// The key/value settings store: integers, floats and strings under case-sensitive keys. Reads of a missing
// key (or of a key holding another type) give the caller's default. Kept in one file of the data folder,
// written durably on Flush() and when the engine ends. A key whose entry cannot be read is dropped and
// logged, keeping the others; a file that is not a JSON object is set aside and the store starts empty.
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;

    // `file` empty: a store that lives in memory only.
    explicit SettingsStore(std::filesystem::path file = {});

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // The string under `key` in place, without a copy; null when the key is missing or holds another type.
    // Valid until the key is next written or deleted.
    const std::string* FindString(const std::string& key) const;
    void SetInt(const std::string& key, int value) { Set(key, value); }
    // A value that is not finite is refused (logged, the key keeps its old value): the file could not hold
    // it.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
    bool HasKey(const std::string& key) const { return m_values.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    const std::map<std::string, Value>& values() const { return m_values; }

    // Writes the store to its file if anything changed. Returns false (and logs) when the write fails.
    bool Flush();
    const std::filesystem::path& file() const { return m_file; }

    // Whether a number read from outside (a file, a script) is a float the store can hold: finite and within
    // float range, so that converting it neither overflows nor turns into infinity.
    static bool FitsFloat(double value);

    // The file's text form and back. Parse throws std::runtime_error when the text is not a JSON object;
    // an entry that cannot be read is left out and described in `refused`, naming its key.
    struct Parsed {
        std::map<std::string, Value> values;
        std::vector<std::string> refused;
    };
    static std::string Serialize(const std::map<std::string, Value>& values);
    static Parsed Parse(const std::string& text);

private:
    void Set(const std::string& key, Value value);
    void Load();

    std::filesystem::path m_file;
    std::map<std::string, Value> m_values;
    bool m_dirty = false;
};

}  // namespace engine
