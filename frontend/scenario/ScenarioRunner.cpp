/*
 * Plays a script against a headless game, command by command, and turns a failure into a
 * ScriptError with file and line. Run starts the game through StartWith if it is not yet running,
 * which applies the leading setup commands with Prepare, then passes the rest to Execute. Execute
 * acts on the engine itself or hands over to the navigation, economy, defence and expectation
 * code. Clock and screen choices are held in the runner and pushed into the engine by ApplyClock
 * and ApplyScreen, because they can be made before an engine is there to take them.
 */
#include "frontend/scenario/ScenarioRunner.h"

#include <fmt/format.h>

#include "engine/base/Errors.h"
#include "engine/content/Dump.h"
#include "engine/content/FieldText.h"
#include "engine/ui/PlayerClick.h"
#include "frontend/replay/GameState.h"
#include "frontend/replay/ReferenceUnits.h"
#include "frontend/scenario/CommandFailure.h"
#include "frontend/scenario/DefenceCommands.h"
#include "frontend/scenario/EconomyCommands.h"
#include "frontend/scenario/Narration.h"
#include "frontend/scenario/NavigationCommands.h"
#include "frontend/scenario/ObjectPath.h"
#include "frontend/scenario/TextValues.h"
#include "platform/Services.h"

namespace frontend::scenario {

ScenarioRunner::ScenarioRunner(HeadlessGame& game, std::ostream& out) : m_game(game), m_out(out) {
    // The hook captures `this`, so the runner must stay at its address for as long as the game can
    // call it. It brings choices made before the start into the engine.
    m_game.SetStartHook([this](engine::Engine&) {
        ApplyClock();
        ApplyScreen();
    });
    m_log.SetLimit(kLogLines);
    m_events.SetLimit(kEvents);
}

bool ScenarioRunner::Start() {
    return m_game.Start();
}

// Applies the unbroken run of setup commands at the head of the script, starts the game and
// returns how many were used, so that Run goes on after them. For seed, clock, scene, seed it
// returns 2: the second seed is left to Execute.
std::size_t ScenarioRunner::StartWith(const Script& script) {
    std::size_t applied = 0;
    for (const Command& command : script.commands) {
        if (command.kind != CommandKind::Seed && command.kind != CommandKind::Clock &&
            command.kind != CommandKind::Screen && command.kind != CommandKind::FirstScene &&
            command.kind != CommandKind::Services)
            break;
        try {
            Prepare(command);
        } catch (const CommandFailure& e) {
            // A CommandFailure carries a complete message and is passed on as it is; other
            // exceptions know nothing of the script, so the command's text is put in front.
            throw ScriptError(script.file, command.line, e.what());
        } catch (const std::exception& e) {
            throw ScriptError(script.file, command.line, fmt::format("{}: {}", command.source, e.what()));
        }
        ++applied;
    }
    if (!Start()) throw ScriptError(script.file, 0, "the program's first scene did not load");
    return applied;
}

void ScenarioRunner::Prepare(const Command& c) {
    switch (c.kind) {
        case CommandKind::Services:
            if (c.args[0] == "scripted")
                m_game.SetServices({});
            else
                m_game.SetServices([](engine::Engine& running) {
                    platform::InstallWindowServices(running);
                    // A replay plays the window's videos and purchases, but opens no links on this desktop.
                    running.app().SetAddressOpener(nullptr);
                });
            return;
        case CommandKind::FirstScene:
            m_game.SetFirstScene(c.args[0]);
            return;
        case CommandKind::Seed:
            m_game.Reseed(static_cast<std::uint64_t>(c.count));
            return;
        case CommandKind::Clock:
            MoveClock(c.clock);
            return;
        case CommandKind::Screen:
            // Only remembered here; ApplyScreen hands it to the input once the game runs.
            m_screen = glm::vec2{static_cast<float>(c.x), static_cast<float>(c.y)};
            return;
        default:
            Fail(fmt::format("'{}' cannot run before the program starts", c.source));
    }
}

void ScenarioRunner::Run(const Script& script) {
    // On a game that is already running nothing is skipped, and leading setup commands go through
    // Execute like the others. There services and first-scene fail.
    const std::size_t first = m_game.running() ? 0 : StartWith(script);
    for (std::size_t i = first; i < script.commands.size(); ++i) {
        const Command& command = script.commands[i];
        // Told and flushed before the command runs, so after a failure the last line shown is the
        // command that failed.
        if (m_echo) *m_echo << Narrate(command, m_game.options().fps) << std::endl;
        try {
            Execute(command);
        } catch (const CommandFailure& e) {
            throw ScriptError(script.file, command.line, e.what());
        } catch (const std::exception& e) {
            // Bad paths, names and values, and content that does not load.
            throw ScriptError(script.file, command.line, fmt::format("{}: {}", command.source, e.what()));
        }
    }
}

void ScenarioRunner::Execute(const Command& c) {
    engine::Engine& engine = m_game.engine();
    switch (c.kind) {
        case CommandKind::Scene:
            LoadScene(c.args[0]);
            return;
        case CommandKind::Frames:
            m_game.RunFrames(c.count);
            // Checked after frames have run, as the game may have asked to quit during them.
            NoteQuit();
            return;
        case CommandKind::Seconds:
            m_game.RunSeconds(c.number);
            NoteQuit();
            return;
        case CommandKind::Restart:
            Restart();
            return;
        case CommandKind::Key:
            if (c.args.size() == 1)
                engine.input().PressKey(c.args[0]);
            else if (c.args[1] == "down")
                engine.input().HoldKey(c.args[0]);
            else
                engine.input().ReleaseKey(c.args[0]);
            return;
        case CommandKind::Pointer:
            Pointer(c);
            return;
        case CommandKind::Click:
            // A click a player could not make does nothing; the script goes on and the log tells why.
            if (const engine::ClickResult click =
                    engine::ClickAsPlayer(ResolvePath(engine.scenes(), c.args[0]));
                !click)
                engine::log::Info("[SCRIPT] click {}: nothing happens: {}", c.args[0], click.reason);
            return;
        case CommandKind::Set:
            Set(c);
            return;
        case CommandKind::Call:
            Call(c);
            return;
        case CommandKind::Setting: {
            auto& settings = engine.settings();
            if (c.args[1] == "int")
                settings.SetInt(c.args[0], static_cast<int>(*ParseInteger(c.args[2])));
            else if (c.args[1] == "float")
                settings.SetFloat(c.args[0], static_cast<float>(*ParseNumber(c.args[2])));
            else
                settings.SetString(c.args[0], c.args[2]);
            return;
        }
        case CommandKind::Seed:
        // Prepare is enough for both: Reseed acts on the game directly, and MoveClock ends by
        // applying the clock. Screen below needs the extra ApplyScreen because Prepare merely
        // stores the size.
        case CommandKind::Clock:
            Prepare(c);
            return;
        case CommandKind::Screen:
            Prepare(c);
            ApplyScreen();
            return;
        case CommandKind::Services:
        case CommandKind::FirstScene:
            Fail(fmt::format(
                "{}: the program has started; put it before every command but seed, clock, screen, "
                "services and first-scene",
                c.args.empty() ? c.source : c.source.substr(0, c.source.find(' '))));
        case CommandKind::Touch:
            Touch(c);
            return;
        case CommandKind::ReleaseAll:
            engine.input().ReleaseAll();
            return;
        case CommandKind::Dump:
            Dump(c);
            return;
        case CommandKind::Activate:
            ResolvePath(engine.scenes(), c.args[0]).SetActive(*ParseTruth(c.args[1]));
            return;
        case CommandKind::Move:
            // Colliders and bodies follow the transform before the next physics step or query.
            ResolvePath(engine.scenes(), c.args[0])
                .transform()
                .SetPosition({static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)});
            return;
        case CommandKind::Ad:
        case CommandKind::Store:
        case CommandKind::Wheel:
        case CommandKind::Review:
        case CommandKind::Profile:
            RunEconomyCommand(c, engine);
            return;
        case CommandKind::Navigate:
        case CommandKind::ExpectPath:
        case CommandKind::ExpectNear:
        case CommandKind::ExpectHealth:
            RunNavigationCommand(c, engine);
            return;
        case CommandKind::Build:
        case CommandKind::ExpectCurrency:
            RunDefenceCommand(c, m_game.content());
            return;
        // Kinds without a case above are taken for expectations, so a new action needs its own
        // case here or it ends up in Expect.
        default:
            Expect(c);
            return;
    }
}

void ScenarioRunner::LoadScene(const std::string& name) {
    // Dropped plus kept entries is the number ever logged, a position that stays valid when the
    // log reaches its limit and discards old lines.
    const std::size_t logged = m_log.dropped() + m_log.entries().size();
    if (m_game.engine().scenes().Load(name)) return;
    // The scene manager logged why; the script's message says it too.
    const auto& entries = m_log.entries();
    // Turns that position back into an index. With 13 lines logged before the load and 5 dropped
    // by now, the new ones start at index 8; if even newer lines were dropped, the search covers
    // the whole log.
    const std::size_t first = logged > m_log.dropped() ? logged - m_log.dropped() : 0;
    // Searched from the newest back, so the last error of this load is quoted and errors from
    // before it are left out.
    for (std::size_t i = entries.size(); i > first; --i)
        if (entries[i - 1].level == engine::LogLevel::Error)
            Fail(fmt::format("scene '{}' could not be loaded: {}", name, entries[i - 1].text));
    Fail(fmt::format("scene '{}' could not be loaded", name));
}

// The flag limits the message to one per quit, however many frame commands follow; Restart clears
// it.
void ScenarioRunner::NoteQuit() {
    if (m_game.quitRequested() && !m_quitNoted) {
        m_quitNoted = true;
        engine::log::Info("[SCRIPT] The game quit at frame {}: no more frames run until a restart",
                          m_game.engine().time().frameCount());
    }
}

void ScenarioRunner::Restart() {
    m_quitNoted = false;
    if (!m_game.Restart()) Fail("the program could not start again: its first scene did not load");
    // Clock settings belong to the runner and outlast a restart, so they are put into the engine
    // again.
    ApplyClock();
}

// An absolute change pins the clock to a fixed time. A relative one shifts the pinned time if
// there is one, and otherwise adds to an offset from the real clock. Set to 1000 and then moved by
// 60, the clock is pinned at 1060; moved twice by 3600 without being set, it runs 7200 seconds
// ahead.
void ScenarioRunner::MoveClock(const ClockChange& change) {
    using Clock = engine::AppServices::Clock;
    using std::chrono::seconds;
    // Worked out in whole seconds, which cannot overflow, before any clock value is made.
    const auto realNow = std::chrono::duration_cast<seconds>(Clock::now().time_since_epoch());
    const seconds fixed =
        m_clockFixed ? std::chrono::duration_cast<seconds>(m_clockFixed->time_since_epoch()) : seconds{};
    const seconds offset = std::chrono::duration_cast<seconds>(m_clockOffset);
    const seconds next = !change.relative ? change.amount
                         : m_clockFixed   ? fixed + change.amount
                                          : realNow + offset + change.amount;
    // Tested before any member changes, so a refused command leaves the clock as it was. The lower
    // bound 0 is allowed, the upper bound is not.
    if (next.count() < 0 || next.count() >= kLastClockSeconds)
        Fail(fmt::format("clock: the wall clock would leave the years 1970 to {}", kLastClockYear - 1));
    if (!change.relative) {
        m_clockFixed = Clock::time_point(change.amount);
        // The offset has no meaning beside a pinned time and is cleared with it.
        m_clockOffset = {};
    } else if (m_clockFixed) {
        *m_clockFixed += change.amount;
    } else {
        m_clockOffset += change.amount;
    }
    ApplyClock();
}

void ScenarioRunner::ApplyScreen() {
    // Without a screen command the input keeps the size it has.
    if (m_screen && m_game.running()) m_game.engine().input().SetScreenSize(*m_screen);
}

void ScenarioRunner::ApplyClock() {
    if (!m_game.running()) return;  // the start applies it
    auto& app = m_game.engine().app();
    if (m_clockFixed) {
        app.SetNow(*m_clockFixed);
    } else {
        app.UseRealClock();
        // m_clockOffset is the total of the relative changes, not the latest one, so the clock is
        // put back to real time before it is advanced.
        app.AdvanceClock(m_clockOffset);
    }
}

void ScenarioRunner::Call(const Command& c) {
    engine::SceneObject& object = ResolvePath(m_game.engine().scenes(), c.args[0]);
    const auto [type, operation] = engine::content::SplitMember(c.args[1]);
    // A call that does not fit (no such type, component or operation, a wrong argument: every argument
    // error) is the script's mistake and stops it; anything else the operation throws is the game's, logged
    // as the frame loop does, so that a script can check the message with `expect log`.
    try {
        // The argument is optional in the script; left out, the operation is given an empty text.
        engine::content::CallOperation(object, type, operation, c.args.size() == 3 ? c.args[2] : "");
    } catch (const engine::ArgumentError&) {
        throw;
    } catch (const std::exception& e) {
        engine::log::Error("{} on '{}' failed: {}", c.args[1], object.path(), e.what());
    }
}

// Unlike Call, nothing is caught here: whatever goes wrong while setting a field stops the script
// through Run.
void ScenarioRunner::Set(const Command& c) {
    engine::SceneObject& object = ResolvePath(m_game.engine().scenes(), c.args[0]);
    const auto [type, field] = engine::content::SplitMember(c.args[1]);
    engine::content::SetFieldText(object, type, field, c.args[2], &m_game.content());
}

namespace {

// Scripts give positions in reference units, which are scaled by the current screen size: at 2
// pixels per unit, (100, 50) becomes (200, 100). The same command therefore lands on other pixels
// after a screen change.
glm::vec2 ToPixels(const engine::Input& input, double x, double y) {
    const double scale = PixelsPerReferenceUnit(input.screenSize());
    return {static_cast<float>(x * scale), static_cast<float>(y * scale)};
}

}  // namespace

void ScenarioRunner::Touch(const Command& c) {
    engine::Input& input = m_game.engine().input();
    // For a touch, `count` holds the finger's id, which ties down, move and up together.
    const int id = static_cast<int>(c.count);
    const glm::vec2 at = ToPixels(input, c.x, c.y);
    if (c.args[0] == "down")
        input.TouchDown(id, at.x, at.y);
    else if (c.args[0] == "move")
        input.TouchMove(id, at.x, at.y);
    else if (c.args[0] == "up")
        input.TouchUp(id, at.x, at.y);
    else
        input.TouchCancel(id);
}

void ScenarioRunner::Pointer(const Command& c) {
    engine::Input& input = m_game.engine().input();
    const glm::vec2 at = ToPixels(input, c.x, c.y);
    const float x = at.x, y = at.y;
    if (c.args[0] == "down")
        input.PointerDown(x, y);
    else if (c.args[0] == "move")
        input.PointerMove(x, y);
    else
        input.PointerUp(x, y);
}

void ScenarioRunner::Dump(const Command& c) {
    engine::SceneManager& scenes = m_game.engine().scenes();
    // Tested before the path case, as "--digest" would otherwise be looked up as an object. The
    // frame number is printed with it to tell which moment the digest describes.
    if (!c.args.empty() && c.args[0] == "--digest") {
        m_out << "digest " << engine::content::DigestText(GameState(m_game).Digest()) << " at frame "
              << m_game.engine().time().frameCount() << std::endl;
        return;
    }
    if (!c.args.empty()) {
        m_out << engine::content::DumpObject(ResolvePath(scenes, c.args[0]), &m_game.content());
        return;
    }
    // Without arguments both sets of objects are written, the active scene first, since surviving
    // objects are not part of it.
    m_out << engine::content::DumpScene(scenes.active(), &m_game.content())
          << engine::content::DumpScene(scenes.surviving(), &m_game.content());
}

}  // namespace frontend::scenario
