#pragma once
// Levelled log of the game (information, warning, error) with capture for tests and scripts.
#include <fmt/core.h>

#include <cstddef>
#include <deque>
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

    // The lines kept, oldest first.
    const std::deque<LogEntry>& entries() const { return m_entries; }
    // True when some kept line contains `part`.
    bool Contains(std::string_view part) const;
    std::size_t Count(std::string_view part) const;
    void Clear() { DropOldest(m_entries.size()); }

    // Keeps at most `lines` lines, dropping the oldest beyond them (and from then on). 0: no limit.
    void SetLimit(std::size_t lines);
    // Drops the oldest `count` kept lines.
    void DropOldest(std::size_t count);
    // How many lines were dropped so far: the first kept line is line number dropped() of the capture.
    std::size_t dropped() const { return m_dropped; }

private:
    friend void log::Write(LogLevel, std::string_view);
    void Add(LogLevel level, std::string_view text);
    std::deque<LogEntry> m_entries;
    std::size_t m_limit = 0;
    std::size_t m_dropped = 0;
};

}  // namespace engine
