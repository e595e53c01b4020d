/*
 * Sends each log line first to the live captures and then to a coloured console logger on standard
 * error. Captures register their own address in one process-wide state when made and take it out
 * when destroyed, and nothing here locks that state.
 */
#include "engine/base/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::vector<LogCapture*> captures;
    bool consoleEnabled = true;

    LogState() : console(spdlog::stderr_color_st("vorthanix")) {
        console->set_pattern("[%l] %v");
        console->set_level(spdlog::level::info);
    }
};

// Built on first use, so a line logged during another file's static initialisation already finds
// it.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

namespace log {

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    for (LogCapture* capture : state.captures)
        capture->Add(level, text);
    // The text goes in as an argument, so braces in it are not read as a format.
    if (state.consoleEnabled) state.console->log(ToSpd(level), "{}", text);
}

void SetConsoleLevel(LogLevel level) {
    State().console->set_level(ToSpd(level));
}
void SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

}  // namespace log

LogCapture::LogCapture() {
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& captures = State().captures;
    // Searches by address, so captures may end in any order, not just the reverse of their
    // creation.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    m_entries.push_back({level, std::string(text)});
    if (m_limit != 0 && m_entries.size() > m_limit) DropOldest(m_entries.size() - m_limit);
}

void LogCapture::SetLimit(std::size_t lines) {
    m_limit = lines;
    if (m_limit != 0 && m_entries.size() > m_limit) DropOldest(m_entries.size() - m_limit);
}

// The count is clamped before it is added, which keeps m_dropped plus an entry's index equal to
// that line's number. With a limit of 3, the fourth line drops one entry and the first kept line
// is number 1, counting from 0.
void LogCapture::DropOldest(std::size_t count) {
    count = std::min(count, m_entries.size());
    m_entries.erase(m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(count));
    m_dropped += count;
}

bool LogCapture::Contains(std::string_view part) const {
    return Count(part) > 0;
}

// Counts lines, not occurrences: a line that holds `part` twice counts once.
std::size_t LogCapture::Count(std::string_view part) const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](const LogEntry& e) {
        return e.text.find(part) != std::string::npos;
    }));
}

}  // namespace engine
