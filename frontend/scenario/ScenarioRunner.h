#pragma once
// Runs a parsed scenario script against a headless game: each command drives the game (scenes, frames,
// input, operations, settings, the wall clock, the random seed) or checks it (`expect`). The first command
// that fails stops the script with a ScriptError naming the file, the line, what was expected and what was
// found. The runner hears the game's log and its named events from its construction on, so a runner made
// before the game starts (Start) sees what the game does while it starts.
#include <cstddef>
#include <optional>
#include <ostream>

#include "engine/app/AppServices.h"
#include "engine/base/EventJournal.h"
#include "engine/base/Log.h"
#include "frontend/headless/HeadlessGame.h"
#include "frontend/scenario/Script.h"

namespace frontend::scenario {

class ScenarioRunner {
public:
    // `out` receives what `dump` prints.
    ScenarioRunner(HeadlessGame& game, std::ostream& out);

    // Starts the game (its first scene); false when that scene cannot be loaded.
    bool Start();
    // Throws ScriptError at the first command that fails. A game that is not running yet is started
    // first, with the script's leading `seed`, `clock`, `screen` and `first-scene` commands applied before
    // its first scene loads (how a recorded play begins).
    void Run(const Script& script);
    // Tells each command in words on `echo` before it runs (the tour's account of its play); nullptr: silent.
    void SetEcho(std::ostream* echo) { m_echo = echo; }

private:
    void Execute(const Command& command);
    void LoadScene(const std::string& name);
    void Restart();
    // Logs, once per run, that the game asked to quit (frames then stop).
    void NoteQuit();
    void MoveClock(const ClockChange& change);
    void ApplyClock();
    void ApplyScreen();
    // Starts the game with the script's leading seed, clock and screen; returns how many commands that was.
    std::size_t StartWith(const Script& script);
    // A command of the script's start, applied before the program starts.
    void Prepare(const Command& command);
    void Touch(const Command& command);
    void ExpectDigest(const Command& command);
    void Call(const Command& command);
    void Set(const Command& command);
    void ExpectField(const Command& command);
    void Pointer(const Command& command);
    void Dump(const Command& command);
    // Expectations.cpp: the checks of `expect`.
    void Expect(const Command& command);
    void ExpectActive(const Command& command);
    void ExpectText(const Command& command);
    void ExpectSetting(const Command& command);
    void ExpectNoSetting(const Command& command);
    void ExpectLog(const Command& command, bool wanted);
    void ExpectPlayed(const Command& command);
    void ExpectPlays(const Command& command);
    void ExpectEvent(const Command& command);
    // Moves `cursor` (one of the event cursors) onto the records still kept, after dropping those no cursor
    // needs; returns how many records it skipped because they were no longer kept.
    std::size_t KeptEventsFrom(std::size_t& cursor);
    void ExpectNotification(const Command& command);
    // `expect profile`, `expect stars` and `expect volume`.
    void ExpectProfile(const Command& command);
    void ExpectSave(const Command& command);
    void ExpectTimescale(const Command& command);
    void ExpectMixer(const Command& command);
    void ExpectQuality(const Command& command);
    void ExpectOverlaps(const Command& command);

    HeadlessGame& m_game;
    std::ostream& m_out;
    std::ostream* m_echo = nullptr;
    engine::LogCapture m_log;
    engine::EventRecorder m_events;
    // `expect log` and `expect no-log` look at the lines after the one the last `expect log` matched: line
    // numbers of the capture, which keeps the newest kLogLines lines and forgets those already matched.
    std::size_t m_logCursor = 0;
    static constexpr std::size_t kLogLines = 20'000;
    // `expect event` looks at the events after the one the last `expect event` matched, `expect played` at
    // those since the previous `expect played`: record numbers of the recorder, which keeps the newest
    // kEvents records and forgets those neither cursor will look at again.
    std::size_t m_eventCursor = 0;
    std::size_t m_playedCursor = 0;
    static constexpr std::size_t kEvents = 20'000;
    bool m_quitNoted = false;
    // The wall clock as the script set it, kept across restarts: a fixed instant or an offset from real time.
    std::optional<engine::AppServices::Clock::time_point> m_clockFixed;
    engine::AppServices::Clock::duration m_clockOffset{};
    // The screen size a script set, kept across restarts.
    std::optional<glm::vec2> m_screen;
    // The last `expect digest` that passed: its line and frame, to say where two runs part.
    int m_digestLine = 0;
    std::uint64_t m_digestFrame = 0;
};

}  // namespace frontend::scenario
