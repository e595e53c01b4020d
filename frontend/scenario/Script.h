#pragma once
// A scenario script: the commands of a *.scn file, one a line, each with the line it came from. Parsing
// checks every command's shape (its words, counts, numbers and durations) so that a typo stops the script
// before it runs, with the file and line in the message.
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace frontend::scenario {

enum class CommandKind {
    Scene,
    Frames,
    Seconds,
    Restart,
    Key,
    Pointer,
    Click,
    Call,
    Set,
    Setting,
    Clock,
    Seed,
    ExpectText,
    ExpectActive,
    ExpectGone,
    ExpectField,
    ExpectSetting,
    ExpectScene,
    ExpectLog,
    ExpectNoLog,
    Dump,
    Activate,
    ExpectPlayed,
    ExpectNotification,
    ExpectProfile,
    ExpectStars,
    ExpectVolume,
    Move,
    ExpectOverlaps,
    ExpectNoSetting,
    ExpectSave,
    ExpectTimescale,
    ExpectMixer,
    ExpectQuality,
    ExpectPlays,
    ExpectEvent,
    // The economy's services (EconomyCommands.h).
    Ad,
    Store,
    Wheel,
    Review,
    Profile,
    // Recorded plays (frontend/replay).
    Screen,
    FirstScene,
    Services,
    Touch,
    ReleaseAll,
    ExpectDigest,
    // Navigation agents and health (NavigationCommands.h).
    Navigate,
    ExpectPath,
    ExpectNear,
    ExpectHealth,
    // Defence levels (DefenceCommands.h).
    Build,
    ExpectCurrency,
};

// Scripts keep the wall clock in the years 1970 to 2199.
inline constexpr int kLastClockYear = 2200;
// Seconds from 1970-01-01T00:00:00Z to the first instant of kLastClockYear.
inline constexpr std::int64_t kLastClockSeconds = 7'258'118'400;

// A move of the wall clock: by a duration ("+6h", "-30m") or to an instant ("2027-01-01T09:00:00Z").
struct ClockChange {
    bool relative = true;
    std::chrono::seconds amount{0};  // the duration, or seconds since 1970-01-01T00:00:00Z
};

struct Command {
    CommandKind kind = CommandKind::Dump;
    int line = 0;
    // The words after the command's name, quotes removed (for "expect X", the words after X).
    std::vector<std::string> args;
    // The line as written, for messages.
    std::string source;
    // Filled where the command has one: frames' count, seed's value, seconds' duration, pointer's X Y,
    // move's X Y Z, screen's W H, touch's ID (count) X Y, expect digest's digest (digest).
    std::int64_t count = 0;
    double number = 0;
    double x = 0, y = 0, z = 0;
    std::uint64_t digest = 0;
    ClockChange clock;
};

struct Script {
    std::string file;
    std::vector<Command> commands;
};

// A script that cannot be parsed or a command that fails: "FILE:LINE: message".
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& message);
    const std::string& file() const { return m_file; }
    int line() const { return m_line; }
    const std::string& message() const { return m_message; }

private:
    std::string m_file;
    int m_line;
    std::string m_message;
};

// Parses script text; `file` names it in errors. Throws ScriptError at the first bad line.
Script ParseScript(std::string_view text, const std::string& file);
// Reads and parses a script file. Throws ScriptError (line 0) when the file cannot be read.
Script LoadScript(const std::string& path);

// The words of one line: blanks separate them, "double quotes" hold blanks (\" and \\ inside), a # outside
// quotes starts a comment. Throws std::invalid_argument on an unterminated quote or a bad escape.
std::vector<std::string> SplitWords(std::string_view line);

// "+6h", "-90s", "+1d12h", "+1h30m15s" -> signed seconds; throws std::invalid_argument naming the text.
ClockChange ParseClock(std::string_view text);

}  // namespace frontend::scenario
