#pragma once
// Levelled log of the game (information, warning, error) with capture for tests and scripts.
#include <fmt/core.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

namespace log {
void Write(LogLevel level, std::string_view text);

inline void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Lowest level echoed to standard error (default Info). Captures see every line regardless.
void SetConsoleLevel(LogLevel level);
void SetConsoleEnabled(bool enabled);
}  // namespace log

// Records every log line written while it lives. Captures nest; each sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return m_entries; }
    // True when some line since construction (or the last Clear) contains `part`.
    bool Contains(std::string_view part) const;
    std::size_t Count(std::string_view part) const;
    void Clear() { m_entries.clear(); }

private:
    friend void log::Write(LogLevel, std::string_view);
    std::vector<LogEntry> m_entries;
};

}  // namespace engine
