#include "frontend/scenario/ScenarioRunner.h"

#include "engine/physics/PhysicsWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Errors.h"
#include "engine/base/Random.h"
#include "engine/content/Dump.h"
#include "engine/content/FieldText.h"
#include "engine/ui/PlayerClick.h"
#include "engine/ui/Text.h"
#include "frontend/scenario/EconomyCommands.h"
#include "frontend/scenario/ObjectPath.h"
#include "frontend/scenario/TextValues.h"
#include "game/data/GameManager.h"
#include "platform/MobileServices.h"

namespace frontend::scenario {

namespace {

// A command that cannot do what it says; Run adds the file and line.
class CommandFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message) {
    throw CommandFailure(message);
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string SettingText(const engine::SettingsStore::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int>)
                return fmt::format("{} (int)", v);
            else if constexpr (std::is_same_v<V, float>)
                return fmt::format("{} (float)", v);
            else
                return fmt::format("\"{}\" (string)", v);
        },
        value);
}

bool SettingEquals(const engine::SettingsStore::Value& value, const std::string& expected) {
    if (const int* i = std::get_if<int>(&value)) {
        const auto n = ParseInteger(expected);
        return n && *n == *i;
    }
    if (const float* f = std::get_if<float>(&value)) {
        const auto n = ParseNumber(expected);
        // Floats are stored in single precision: compare at that precision.
        return n && std::fabs(*n - *f) <= 1e-6 * std::max(1.0, std::fabs(*n));
    }
    return std::get<std::string>(value) == expected;
}

}  // namespace

ScenarioRunner::ScenarioRunner(HeadlessGame& game, std::ostream& out) : m_game(game), m_out(out) {
    m_log.SetLimit(kLogLines);
}

void ScenarioRunner::Run(const Script& script) {
    for (const Command& command : script.commands) {
        if (m_echo) *m_echo << "> " << command.source << std::endl;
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
        case CommandKind::ExpectText:
            ExpectText(c);
            return;
        case CommandKind::Set:
            Set(c);
            return;
        case CommandKind::ExpectField:
            ExpectField(c);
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
        case CommandKind::Clock:
            MoveClock(c.clock);
            return;
        case CommandKind::Seed:
            m_game.Reseed(static_cast<std::uint64_t>(c.count));
            return;
        case CommandKind::ExpectActive: {
            const engine::SceneObject& object = ResolvePath(engine.scenes(), c.args[0]);
            const bool wanted = *ParseTruth(c.args[1]);
            if (object.activeInHierarchy() != wanted)
                Fail(fmt::format("expect active {}: expected {}, found {}{}", c.args[0], c.args[1],
                                 object.activeInHierarchy() ? "true" : "false",
                                 object.activeSelf() ? "" : " (the object itself is inactive)"));
            return;
        }
        case CommandKind::ExpectSetting:
            ExpectSetting(c);
            return;
        case CommandKind::ExpectScene:
            if (engine.scenes().activeName() != c.args[0])
                Fail(fmt::format("expect scene: expected {}, found {}", c.args[0],
                                 engine.scenes().activeName()));
            return;
        case CommandKind::ExpectLog:
            ExpectLog(c, true);
            return;
        case CommandKind::ExpectNoLog:
            ExpectLog(c, false);
            return;
        case CommandKind::Dump:
            Dump(c);
            return;
        case CommandKind::Activate:
            ResolvePath(engine.scenes(), c.args[0]).SetActive(*ParseTruth(c.args[1]));
            return;
        case CommandKind::ExpectPlayed:
            ExpectPlayed(c);
            return;
        case CommandKind::ExpectNotification:
            ExpectNotification(c);
            return;
        case CommandKind::ExpectProfile:
        case CommandKind::ExpectStars:
        case CommandKind::ExpectVolume:
            ExpectProfile(c);
            return;
        case CommandKind::Move:
            // Colliders and bodies follow the transform before the next physics step or query.
            ResolvePath(engine.scenes(), c.args[0])
                .transform()
                .SetPosition({static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)});
            return;
        case CommandKind::ExpectOverlaps: {
            const engine::SceneObject& a = ResolvePath(engine.scenes(), c.args[0]);
            const engine::SceneObject& b = ResolvePath(engine.scenes(), c.args[1]);
            if (!engine::PhysicsWorld::Current().ObjectsOverlap(a, b))
                Fail(fmt::format(
                    "expect overlaps {} {}: expected their colliders to overlap, found them apart", c.args[0],
                    c.args[1]));
            return;
        }
        case CommandKind::Ad:
        case CommandKind::Store:
        case CommandKind::Wheel:
        case CommandKind::Review:
            RunEconomyCommand(c, engine);
            return;
    }
}

void ScenarioRunner::ExpectPlayed(const Command& c) {
    const std::vector<std::string> clips = m_played.TakeNew(m_game.engine());
    if (std::find(clips.begin(), clips.end(), c.args[0]) != clips.end()) return;
    Fail(fmt::format("expect played {}: expected a play of it since the previous expect played, found {}",
                     c.args[0],
                     clips.empty() ? "no play" : fmt::format("plays of {}", fmt::join(clips, ", "))));
}

void ScenarioRunner::ExpectProfile(const Command& c) {
    const TowerDefense::Game::GameManager* profile = TowerDefense::Game::GameManager::instance();
    const std::string what = (c.kind == CommandKind::ExpectStars    ? "stars "
                              : c.kind == CommandKind::ExpectVolume ? "volume "
                                                                    : "profile ") +
                             c.args[0];
    if (!profile) Fail(fmt::format("expect {}: there is no profile manager", what));
    if (c.kind == CommandKind::ExpectVolume) {
        float master = 0, sfx = 0, music = 0;
        profile->GetVolumes(master, sfx, music);
        const float volume = c.args[0] == "master" ? master : c.args[0] == "sfx" ? sfx : music;
        // Volumes are stored in single precision: compare at that precision.
        if (std::fabs(c.number - volume) > 1e-6 * std::max(1.0, std::fabs(c.number)))
            Fail(fmt::format("expect {}: expected {}, found {}", what, c.args[1], volume));
        return;
    }
    std::int64_t found = 0;
    if (c.kind == CommandKind::ExpectStars)
        found = profile->GetStarsForLevel(c.args[0]);
    else if (c.args[0] == "coins")
        found = profile->coinsCurrency();
    else if (c.args[0] == "gems")
        found = profile->gemsCurrency();
    else
        found = profile->spinCurrency();
    if (found != c.count) Fail(fmt::format("expect {}: expected {}, found {}", what, c.count, found));
}

void ScenarioRunner::ExpectNotification(const Command& c) {
    engine::Engine& engine = m_game.engine();
    const auto instant = c.clock.relative ? engine.app().Now() + c.clock.amount
                                          : engine::AppServices::Clock::time_point(c.clock.amount);
    const platform::LocalDateTime due = platform::LocalDateTime::FromInstant(instant);
    std::vector<std::string> pending;
    int matches = 0;
    for (const platform::ScheduledNotification& n : platform::MobileServices::notifications().pending()) {
        pending.push_back(fmt::format("\"{}\" at {}", n.content.body, n.due.ToText()));
        matches += n.content.body == c.args[0] && n.due == due;
    }
    if (matches == 1 && pending.size() == 1) return;
    Fail(fmt::format(
        "expect notification {}: expected it alone, due {} (local time), found {}", Quoted(c.args[0]),
        due.ToText(),
        pending.empty() ? "no pending notification" : fmt::format("{}", fmt::join(pending, "; "))));
}

void ScenarioRunner::LoadScene(const std::string& name) {
    const std::size_t logged = m_log.dropped() + m_log.entries().size();
    if (m_game.engine().scenes().Load(name)) return;
    // The scene manager logged why; the script's message says it too.
    const auto& entries = m_log.entries();
    const std::size_t first = logged > m_log.dropped() ? logged - m_log.dropped() : 0;
    for (std::size_t i = entries.size(); i > first; --i)
        if (entries[i - 1].level == engine::LogLevel::Error)
            Fail(fmt::format("scene '{}' could not be loaded: {}", name, entries[i - 1].text));
    Fail(fmt::format("scene '{}' could not be loaded", name));
}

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
    ApplyClock();
}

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
    if (next.count() < 0 || next.count() >= kLastClockSeconds)
        Fail(fmt::format("clock: the wall clock would leave the years 1970 to {}", kLastClockYear - 1));
    if (!change.relative) {
        m_clockFixed = Clock::time_point(change.amount);
        m_clockOffset = {};
    } else if (m_clockFixed) {
        *m_clockFixed += change.amount;
    } else {
        m_clockOffset += change.amount;
    }
    ApplyClock();
}

void ScenarioRunner::ApplyClock() {
    auto& app = m_game.engine().app();
    if (m_clockFixed) {
        app.SetNow(*m_clockFixed);
    } else {
        app.UseRealClock();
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
        engine::content::CallOperation(object, type, operation, c.args.size() == 3 ? c.args[2] : "");
    } catch (const engine::ArgumentError&) {
        throw;
    } catch (const std::exception& e) {
        engine::log::Error("{} on '{}' failed: {}", c.args[1], object.path(), e.what());
    }
}

void ScenarioRunner::Set(const Command& c) {
    engine::SceneObject& object = ResolvePath(m_game.engine().scenes(), c.args[0]);
    const auto [type, field] = engine::content::SplitMember(c.args[1]);
    engine::content::SetFieldText(object, type, field, c.args[2], &m_game.content());
}

void ScenarioRunner::ExpectField(const Command& c) {
    engine::SceneObject& object = ResolvePath(m_game.engine().scenes(), c.args[0]);
    const auto [type, field] = engine::content::SplitMember(c.args[1]);
    std::string found;
    if (!engine::content::FieldMatches(object, type, field, c.args[2], &found))
        Fail(
            fmt::format("expect field {} {}: expected {}, found {}", c.args[0], c.args[1], c.args[2], found));
}

void ScenarioRunner::Pointer(const Command& c) {
    engine::Input& input = m_game.engine().input();
    const auto x = static_cast<float>(c.x), y = static_cast<float>(c.y);
    if (c.args[0] == "down")
        input.PointerDown(x, y);
    else if (c.args[0] == "move")
        input.PointerMove(x, y);
    else
        input.PointerUp(x, y);
}

void ScenarioRunner::ExpectText(const Command& c) {
    const engine::SceneObject& object = ResolvePath(m_game.engine().scenes(), c.args[0]);
    const auto* label = object.GetComponent<engine::Text>();
    if (!label) Fail(fmt::format("expect text {}: '{}' has no text label", c.args[0], object.path()));
    if (label->text != c.args[1])
        Fail(fmt::format("expect text {}: expected {}, found {}", c.args[0], Quoted(c.args[1]),
                         Quoted(label->text)));
}

void ScenarioRunner::ExpectSetting(const Command& c) {
    const auto& values = m_game.engine().settings().values();
    const auto it = values.find(c.args[0]);
    if (it == values.end())
        Fail(fmt::format("expect setting {}: expected {}, found no value", c.args[0], c.args[1]));
    if (!SettingEquals(it->second, c.args[1]))
        Fail(fmt::format("expect setting {}: expected {}, found {}", c.args[0], c.args[1],
                         SettingText(it->second)));
}

void ScenarioRunner::ExpectLog(const Command& c, bool wanted) {
    // Lines before the cursor are no longer looked at: forget them.
    m_log.DropOldest(m_logCursor > m_log.dropped() ? m_logCursor - m_log.dropped() : 0);
    const std::size_t lost = m_log.dropped() - std::min(m_logCursor, m_log.dropped());
    const auto& entries = m_log.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text.find(c.args[0]) == std::string::npos) continue;
        if (!wanted)
            Fail(fmt::format("expect no-log {}: expected no such line, found \"{}\"", Quoted(c.args[0]),
                             entries[i].text));
        m_logCursor = m_log.dropped() + i + 1;
        return;
    }
    m_logCursor = m_log.dropped();
    const std::string forgotten =
        lost == 0 ? "" : fmt::format(" (the {} oldest lines since the last match were not kept)", lost);
    if (!wanted) {
        if (lost != 0) Fail(fmt::format("expect no-log {}: cannot tell{}", Quoted(c.args[0]), forgotten));
        return;
    }
    const std::size_t seen = entries.size();
    Fail(fmt::format("expect log {}: expected a line containing it, found {}{}", Quoted(c.args[0]),
                     seen == 0 ? std::string("no log lines")
                               : fmt::format("{} other line{}, the last \"{}\"", seen, seen == 1 ? "" : "s",
                                             entries.back().text),
                     forgotten));
}

void ScenarioRunner::Dump(const Command& c) {
    engine::SceneManager& scenes = m_game.engine().scenes();
    if (!c.args.empty()) {
        m_out << engine::content::DumpObject(ResolvePath(scenes, c.args[0]), &m_game.content());
        return;
    }
    m_out << engine::content::DumpScene(scenes.active(), &m_game.content())
          << engine::content::DumpScene(scenes.surviving(), &m_game.content());
}

}  // namespace frontend::scenario
