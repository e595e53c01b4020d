#pragma once
// Runs a parsed scenario script against a headless game: each command drives the game (scenes, frames,
// input, operations, settings, the wall clock, the random seed) or checks it (`expect`). The first command
// that fails stops the script with a ScriptError naming the file, the line, what was expected and what was
// found.
#include <cstddef>
#include <optional>
#include <ostream>

#include "engine/app/AppServices.h"
#include "engine/base/Log.h"
#include "frontend/headless/HeadlessGame.h"
#include "frontend/scenario/PlayedClips.h"
#include "frontend/scenario/Script.h"

namespace frontend::scenario {

class ScenarioRunner {
public:
    // `out` receives what `dump` prints. The game must be running.
    ScenarioRunner(HeadlessGame& game, std::ostream& out);

    // Throws ScriptError at the first command that fails.
    void Run(const Script& script);
    // Prints each command to `echo` before it runs (the tour shows what it does); nullptr: silent.
    void SetEcho(std::ostream* echo) { m_echo = echo; }

private:
    void Execute(const Command& command);
    void LoadScene(const std::string& name);
    void Restart();
    // Logs, once per run, that the game asked to quit (frames then stop).
    void NoteQuit();
    void MoveClock(const ClockChange& change);
    void ApplyClock();
    void Call(const Command& command);
    void Set(const Command& command);
    void ExpectField(const Command& command);
    void Pointer(const Command& command);
    void ExpectText(const Command& command);
    void ExpectSetting(const Command& command);
    void ExpectLog(const Command& command, bool wanted);
    void Dump(const Command& command);
    void ExpectPlayed(const Command& command);
    void ExpectNotification(const Command& command);
    // `expect profile` and `expect stars`.
    void ExpectProfile(const Command& command);

    HeadlessGame& m_game;
    std::ostream& m_out;
    std::ostream* m_echo = nullptr;
    engine::LogCapture m_log;
    // `expect log` and `expect no-log` look at the lines after the one the last `expect log` matched: line
    // numbers of the capture, which keeps the newest kLogLines lines and forgets those already matched.
    std::size_t m_logCursor = 0;
    static constexpr std::size_t kLogLines = 20'000;
    bool m_quitNoted = false;
    // `expect played` looks at the plays since the previous `expect played`.
    PlayedClips m_played;
    // The wall clock as the script set it, kept across restarts: a fixed instant or an offset from real time.
    std::optional<engine::AppServices::Clock::time_point> m_clockFixed;
    engine::AppServices::Clock::duration m_clockOffset{};
};

}  // namespace frontend::scenario
