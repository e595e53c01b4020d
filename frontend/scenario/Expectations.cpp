// The checks of `expect`: each compares one thing the game shows or keeps with the script's words, and
// fails with what it expected and what it found.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/FieldText.h"
#include "engine/content/StateSnapshot.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "frontend/replay/GameState.h"
#include "frontend/scenario/CommandFailure.h"
#include "frontend/scenario/ObjectPath.h"
#include "frontend/scenario/ScenarioRunner.h"
#include "frontend/scenario/TextValues.h"
#include "game/data/EncryptedJsonSaver.h"
#include "game/data/FileSaver.h"
#include "game/data/GameDataStore.h"
#include "game/data/GameManager.h"
#include "platform/MobileServices.h"

namespace frontend::scenario {

namespace {

// Numbers kept in single precision (floats of settings, volumes, the time scale) compare at that precision.
bool NearlyEqual(double expected, double found) {
    // The margin is 1e-6 for expected values up to 1 in size and grows in proportion beyond that:
    // 0.3 accepts a stored 0.30000001, and 1000 accepts a difference of 0.001. A NaN on either
    // side compares as unequal.
    return std::fabs(expected - found) <= 1e-6 * std::max(1.0, std::fabs(expected));
}

// The stored type is shown next to the value because SettingEquals compares by it: the message
// tells the integer 1 from the text "1".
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

// The type of the stored value, not the look of the word, decides how the word is read. Against a
// stored int or float it is parsed as a number, and a word that does not parse counts as unequal
// and not as an error. Against a stored text it must match character for character.
bool SettingEquals(const engine::SettingsStore::Value& value, const std::string& expected) {
    if (const int* i = std::get_if<int>(&value)) {
        const auto n = ParseInteger(expected);
        return n && *n == *i;
    }
    if (const float* f = std::get_if<float>(&value)) {
        const auto n = ParseNumber(expected);
        return n && NearlyEqual(*n, *f);
    }
    return std::get<std::string>(value) == expected;
}

std::string EventText(const engine::EventRecord& record) {
    return record.args.empty() ? record.name : fmt::format("{} {}", record.name, fmt::join(record.args, " "));
}

// A VALUE of `expect save`: JSON as in content files, or a bare word for a text. A text member compares
// with the word as it stands, so that the id "1" may be written 1.
nlohmann::json SaveValue(const std::string& word, const nlohmann::json& found) {
    // With exceptions off, a word that is not JSON comes back as a discarded value and is taken as
    // plain text, so coins needs no quotes. When the save holds the text "1", the word 1 parses as
    // a number but is turned back into the text "1" and matches. A word written with JSON quotes
    // is already a text and loses its quotes in the parse.
    nlohmann::json value = nlohmann::json::parse(word, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded() || (found.is_string() && !value.is_string())) return nlohmann::json(word);
    return value;
}

bool SaveValuesEqual(const nlohmann::json& expected, const nlohmann::json& found) {
    // Numbers get the single-precision margin, so a float 0.8 saved as 0.800000011920929 still
    // equals 0.8. The margin covers a number compared on its own: numbers inside an array or
    // object are compared exactly.
    if (expected.is_number() && found.is_number())
        return NearlyEqual(expected.get<double>(), found.get<double>());
    return expected == found;
}

// The member at a dotted path of names and array indices; throws CommandFailure naming where it stopped.
const nlohmann::json& SaveMember(const nlohmann::json& record, const std::string& path) {
    // `at` moves down through `record` without copying, so the returned reference lives no longer
    // than the record the caller passed in.
    const nlohmann::json* at = &record;
    std::string walked;
    std::size_t start = 0;
    // For the path levels.0.id the parts are levels, 0 and id. The last part has no dot after it,
    // so its end is the path's length and `start` then passes that length, which ends the loop.
    // Because the test is <=, an empty path or a trailing dot still yields one empty part, which
    // is looked up like the others instead of being ignored.
    while (start <= path.size()) {
        const std::size_t dot = std::min(path.find('.', start), path.size());
        const std::string part = path.substr(start, dot - start);
        // A part is an index just when the current value is an array; in an object the part 0 is a
        // member name. The range and contains tests must come before the accesses, because
        // operator[] on a const JSON value does not cope with a missing element. An index past the
        // end falls through to the failure.
        const auto index = ParseInteger(part);
        if (at->is_array() && index && *index >= 0 && static_cast<std::size_t>(*index) < at->size())
            at = &(*at)[static_cast<std::size_t>(*index)];
        else if (at->is_object() && at->contains(part))
            at = &(*at)[part];
        else
            Fail(fmt::format("expect save {}: the save record has no {}{}", path,
                             walked.empty() ? "member " : walked + ".", part));
        // Kept for the message, so that a failure at the second part of levels.7.id names levels.7
        // and not just 7.
        walked += (walked.empty() ? "" : ".") + part;
        start = dot + 1;
    }
    return *at;
}

}  // namespace

// Picks the check for the command's kind. A check that holds returns quietly, and one that does
// not leaves by an exception, so there is no result to look at.
void ScenarioRunner::Expect(const Command& c) {
    switch (c.kind) {
        case CommandKind::ExpectText:
            return ExpectText(c);
        case CommandKind::ExpectActive:
            return ExpectActive(c);
        case CommandKind::ExpectGone:
            if (AnyObjectAt(m_game.engine().scenes(), c.args[0]))
                Fail(fmt::format("expect gone {}: the object is still there", c.args[0]));
            return;
        case CommandKind::ExpectField: {
            engine::SceneObject& object = ResolvePath(m_game.engine().scenes(), c.args[0]);
            // The word is split into a component type and a field name, and FieldMatches does the
            // comparison; `found` is there for the failure message.
            const auto [type, field] = engine::content::SplitMember(c.args[1]);
            std::string found;
            if (!engine::content::FieldMatches(object, type, field, c.args[2], &found))
                Fail(fmt::format("expect field {} {}: expected {}, found {}", c.args[0], c.args[1], c.args[2],
                                 found));
            return;
        }
        case CommandKind::ExpectSetting:
            return ExpectSetting(c);
        case CommandKind::ExpectNoSetting:
            return ExpectNoSetting(c);
        case CommandKind::ExpectScene:
            if (m_game.engine().scenes().activeName() != c.args[0])
                Fail(fmt::format("expect scene: expected {}, found {}", c.args[0],
                                 m_game.engine().scenes().activeName()));
            return;
        case CommandKind::ExpectLog:
            return ExpectLog(c, true);
        case CommandKind::ExpectNoLog:
            return ExpectLog(c, false);
        case CommandKind::ExpectPlayed:
            return ExpectPlayed(c);
        case CommandKind::ExpectPlays:
            return ExpectPlays(c);
        case CommandKind::ExpectEvent:
            return ExpectEvent(c);
        case CommandKind::ExpectNotification:
            return ExpectNotification(c);
        case CommandKind::ExpectProfile:
        case CommandKind::ExpectStars:
        case CommandKind::ExpectVolume:
            return ExpectProfile(c);
        case CommandKind::ExpectSave:
            return ExpectSave(c);
        case CommandKind::ExpectTimescale:
            return ExpectTimescale(c);
        case CommandKind::ExpectMixer:
            return ExpectMixer(c);
        case CommandKind::ExpectQuality:
            return ExpectQuality(c);
        case CommandKind::ExpectOverlaps:
            return ExpectOverlaps(c);
        case CommandKind::ExpectDigest:
            return ExpectDigest(c);
        default:
            // A kind without a case fails here, so that an expectation nobody handles cannot pass
            // as fulfilled.
            Fail(fmt::format("'{}' is not an expectation", c.source));
    }
}

void ScenarioRunner::ExpectActive(const Command& c) {
    const engine::SceneObject& object = ResolvePath(m_game.engine().scenes(), c.args[0]);
    // Dereferenced without a test: the word must have been checked as true or false before the
    // command is run.
    const bool wanted = *ParseTruth(c.args[1]);
    // The state compared is the one in the hierarchy, not the object's own switch. The note in the
    // message separates the two: without it, an object found inactive is itself switched on, and
    // the cause lies further up.
    if (object.activeInHierarchy() != wanted)
        Fail(fmt::format("expect active {}: expected {}, found {}{}", c.args[0], c.args[1],
                         object.activeInHierarchy() ? "true" : "false",
                         object.activeSelf() ? "" : " (the object itself is inactive)"));
}

void ScenarioRunner::ExpectText(const Command& c) {
    const engine::SceneObject& object = ResolvePath(m_game.engine().scenes(), c.args[0]);
    const auto* label = object.GetComponent<engine::Text>();
    if (!label) Fail(fmt::format("expect text {}: '{}' has no text label", c.args[0], object.path()));
    // The whole label must be equal, case and spaces included; a part of the text is not enough,
    // unlike in ExpectLog.
    if (label->text != c.args[1])
        Fail(fmt::format("expect text {}: expected {}, found {}", c.args[0], Quoted(c.args[1]),
                         Quoted(label->text)));
}

void ScenarioRunner::ExpectSetting(const Command& c) {
    const auto& values = m_game.engine().settings().values();
    const auto it = values.find(c.args[0]);
    // A missing setting fails with its own message, so it is not mistaken for one that holds zero
    // or an empty text.
    if (it == values.end())
        Fail(fmt::format("expect setting {}: expected {}, found no value", c.args[0], c.args[1]));
    if (!SettingEquals(it->second, c.args[1]))
        Fail(fmt::format("expect setting {}: expected {}, found {}", c.args[0], c.args[1],
                         SettingText(it->second)));
}

void ScenarioRunner::ExpectNoSetting(const Command& c) {
    const auto& values = m_game.engine().settings().values();
    if (const auto it = values.find(c.args[0]); it != values.end())
        Fail(fmt::format("expect no-setting {}: expected no value, found {}", c.args[0],
                         SettingText(it->second)));
}

// Serves both `expect log` and `expect no-log`. m_logCursor counts lines from the start of the
// log, dropped ones included, so it stays valid when old lines are discarded. Entry i of the kept
// lines therefore has the number dropped() + i.
void ScenarioRunner::ExpectLog(const Command& c, bool wanted) {
    // Lines before the cursor are no longer looked at: forget them.
    m_log.DropOldest(m_logCursor > m_log.dropped() ? m_logCursor - m_log.dropped() : 0);
    // Lines beyond the cursor that the log no longer keeps were never searched. With the cursor at
    // 14 and 20 lines dropped, 6 are lost; with no more than 14 dropped, the result is 0. The
    // inner min keeps the unsigned subtraction from wrapping round.
    const std::size_t lost = m_log.dropped() - std::min(m_logCursor, m_log.dropped());
    const auto& entries = m_log.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text.find(c.args[0]) == std::string::npos) continue;
        if (!wanted)
            Fail(fmt::format("expect no-log {}: expected no such line, found \"{}\"", Quoted(c.args[0]),
                             entries[i].text));
        // The next search begins just after the matching line, so successive `expect log` commands
        // must find their lines in the order they were logged. With 14 lines dropped and a match
        // at i = 2, the cursor becomes 17.
        m_logCursor = m_log.dropped() + i + 1;
        return;
    }
    // Without a match the cursor moves past the lost lines alone. The kept lines were searched for
    // this text but remain open to a later expectation with another text, and the same loss is not
    // reported twice.
    m_logCursor = m_log.dropped();
    const std::string forgotten =
        lost == 0 ? "" : fmt::format(" (the {} oldest lines since the last match were not kept)", lost);
    if (!wanted) {
        // Absence cannot be shown when some lines were not kept, so this fails rather than passes.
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

// Prepares the event records for a search from `cursor`, which is m_eventCursor or m_playedCursor,
// and returns how many records after it are no longer kept. Both cursors count from the first
// event, dropped ones included. Afterwards `cursor` is at least dropped(), so callers can subtract
// dropped() from it to get an index without wrapping round.
std::size_t ScenarioRunner::KeptEventsFrom(std::size_t& cursor) {
    // Records before both cursors are looked at by no expect again: forget them.
    const std::size_t oldestWanted = std::min(m_eventCursor, m_playedCursor);
    if (oldestWanted > m_events.dropped()) m_events.DropOldest(oldestWanted - m_events.dropped());
    const std::size_t lost = cursor < m_events.dropped() ? m_events.dropped() - cursor : 0;
    // Moved forward over lost records, which also means that a loss is counted for one search and
    // not again for the next.
    cursor = std::max(cursor, m_events.dropped());
    return lost;
}

namespace {
std::string Forgotten(std::size_t lost) {
    return lost == 0 ? "" : fmt::format(" (the {} oldest events since then were not kept)", lost);
}
}  // namespace

// Looks at the plays since the previous `expect played` in whatever order they came, then uses up
// the whole stretch. Two clips that started between two such commands therefore cannot be checked
// one after the other: the first check consumes both.
void ScenarioRunner::ExpectPlayed(const Command& c) {
    const std::size_t lost = KeptEventsFrom(m_playedCursor);
    const auto& records = m_events.records();
    std::vector<std::string> clips;
    for (std::size_t i = m_playedCursor - m_events.dropped(); i < records.size(); ++i)
        if (records[i].name == "played" && !records[i].args.empty()) clips.push_back(records[i].args[0]);
    // Moved before the result is known, so the stretch is used up whether or not the clip was in
    // it.
    m_playedCursor = m_events.dropped() + records.size();
    if (std::find(clips.begin(), clips.end(), c.args[0]) != clips.end()) return;
    Fail(fmt::format(
        "expect played {}: expected a play of it since the previous expect played, found {}{}", c.args[0],
        clips.empty() ? "no play" : fmt::format("plays of {}", fmt::join(clips, ", ")), Forgotten(lost)));
}

// Takes the count straight from the event log and neither reads nor moves a cursor, so it can
// stand between other expectations without changing what they see.
void ScenarioRunner::ExpectPlays(const Command& c) {
    const std::size_t plays = m_events.Count("played", c.args[0]);
    if (plays != static_cast<std::size_t>(c.count))
        Fail(fmt::format("expect plays {}: expected {} play{} since the script began, found {}", c.args[0],
                         c.count, c.count == 1 ? "" : "s", plays));
}

// Finds the next event with this name, and with exactly these arguments if some are given. Unlike
// ExpectPlayed it stops at the first match, so later events stay available and a chain of commands
// checks their order.
void ScenarioRunner::ExpectEvent(const Command& c) {
    const std::size_t lost = KeptEventsFrom(m_eventCursor);
    const auto& records = m_events.records();
    const std::string& name = c.args[0];
    const std::vector<std::string> args(c.args.begin() + 1, c.args.end());
    std::vector<std::string> others;
    for (std::size_t i = m_eventCursor - m_events.dropped(); i < records.size(); ++i) {
        if (records[i].name != name) continue;
        if (args.empty() || records[i].args == args) {
            // Events passed over on the way to the match are used up too; a later `expect event`
            // cannot go back to them.
            m_eventCursor = m_events.dropped() + i + 1;
            return;
        }
        // Events with the right name but other arguments are collected for the message, where they
        // show how close the game came.
        others.push_back(EventText(records[i]));
    }
    const std::string wanted = args.empty() ? name : fmt::format("{} {}", name, fmt::join(args, " "));
    Fail(fmt::format(
        "expect event {}: expected it after the previous expect event, found {}{}", wanted,
        others.empty() ? fmt::format("no {} event", name) : fmt::format("only {}", fmt::join(others, "; ")),
        Forgotten(lost)));
}

void ScenarioRunner::ExpectNotification(const Command& c) {
    engine::Engine& engine = m_game.engine();
    // A relative time is counted from the app's clock at the moment of this check, not from when
    // the notification was scheduled; an absolute one is an offset from the clock's epoch. Both
    // are turned into local date and time, the form in which pending notifications hold their due
    // time.
    const auto instant = c.clock.relative ? engine.app().Now() + c.clock.amount
                                          : engine::AppServices::Clock::time_point(c.clock.amount);
    const platform::LocalDateTime due = platform::LocalDateTime::FromInstant(instant);
    // What the script names beside the body; the rest may be anything.
    std::optional<std::string> title, subtitle;
    std::optional<int> badge;
    // The optional words come in pairs of a key and its value from the third word on. The bound i
    // + 1 < size keeps the value within the list. If a key is repeated, the last value counts.
    for (std::size_t i = 2; i + 1 < c.args.size(); i += 2) {
        if (c.args[i] == "title") title = c.args[i + 1];
        if (c.args[i] == "subtitle") subtitle = c.args[i + 1];
        if (c.args[i] == "badge") badge = static_cast<int>(*ParseInteger(c.args[i + 1]));
    }
    std::vector<std::string> pending;
    int matches = 0;
    for (const platform::ScheduledNotification& n : platform::MobileServices::notifications().pending()) {
        const platform::NotificationContent& content = n.content;
        pending.push_back(fmt::format("\"{}\" at {} (title \"{}\", subtitle \"{}\", badge {})", content.body,
                                      n.due.ToText(), content.title, content.subtitle, content.badge));
        // A bool is added as 0 or 1. A title, subtitle or badge that the script leaves out accepts
        // whatever the notification holds.
        matches += content.body == c.args[0] && n.due == due && (!title || content.title == *title) &&
                   (!subtitle || content.subtitle == *subtitle) && (!badge || content.badge == *badge);
    }
    // The match must also be the sole pending notification: a second one fails the check, even
    // when it is identical or unrelated.
    if (matches == 1 && pending.size() == 1) return;
    std::string wanted = Quoted(c.args[0]);
    if (title) wanted += " titled " + Quoted(*title);
    if (subtitle) wanted += " with subtitle " + Quoted(*subtitle);
    if (badge) wanted += fmt::format(" with badge {}", *badge);
    Fail(fmt::format(
        "expect notification {}: expected it alone, due {} (local time), found {}", wanted, due.ToText(),
        pending.empty() ? "no pending notification" : fmt::format("{}", fmt::join(pending, "; "))));
}

// Checks a wallet, a level's stars or a volume. Volumes are floats and compare with a margin,
// while stars and currencies are whole numbers and must be exactly equal.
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
        // A name other than master and sfx is read as music, and below a name other than coins and
        // gems as spins, so the names must have been checked beforehand.
        const float volume = c.args[0] == "master" ? master : c.args[0] == "sfx" ? sfx : music;
        if (!NearlyEqual(c.number, volume))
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

// Reads the save file from disk and not the profile in memory, so a change the game has not yet
// saved does not show here.
void ScenarioRunner::ExpectSave(const Command& c) {
    using Saver = Core::Data::EncryptedJsonSaver<TowerDefense::Game::GameDataStore>;
    const std::string path = Saver::GetFinalSaveFilename(TowerDefense::Game::GameManager::k_SavedGameFile);
    // The overload with an error code does not throw: a path that cannot be examined counts as a
    // missing file.
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        Fail(fmt::format("expect save {}: there is no save file at {}", c.args[0], path));
    nlohmann::json record;
    // Opening and parsing share one handler. SaveMember is called after it because its
    // CommandFailure is also a std::exception and would otherwise be reported as a file that does
    // not open.
    try {
        const std::string text = Core::Data::encrypted_files::OpenReader(path, Saver::s_Salt)->ReadToEnd();
        record = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        Fail(fmt::format("expect save {}: the save file at {} does not open: {}", c.args[0], path, e.what()));
    }
    const nlohmann::json& found = SaveMember(record, c.args[0]);
    // The found member is fetched first because its type decides how the expected word is read.
    const nlohmann::json expected = SaveValue(c.args[1], found);
    if (!SaveValuesEqual(expected, found))
        Fail(fmt::format("expect save {}: expected {}, found {}", c.args[0], expected.dump(), found.dump()));
}

void ScenarioRunner::ExpectTimescale(const Command& c) {
    const float scale = m_game.engine().time().timeScale();
    if (!NearlyEqual(c.number, scale))
        Fail(fmt::format("expect timescale: expected {}, found {}", c.args[0], scale));
}

void ScenarioRunner::ExpectMixer(const Command& c) {
    const TowerDefense::Game::GameManager* profile = TowerDefense::Game::GameManager::instance();
    // A missing profile manager and a manager without a mixer both end as null here and share one
    // failure.
    const engine::AudioMixer* mixer = profile ? profile->gameMixer.get() : nullptr;
    if (!mixer) Fail(fmt::format("expect mixer {}: the profile manager has no audio mixer", c.args[0]));
    float decibels = 0;
    // An unknown parameter fails with the list of names the mixer does expose. For a known one,
    // the margin below lets a script's -12.1 accept -12.14 but not -12.16.
    if (!mixer->GetFloat(c.args[0], decibels)) {
        std::vector<std::string> names;
        for (const engine::MixerParameter& parameter : mixer->exposedParameters)
            names.push_back(parameter.name);
        Fail(fmt::format("expect mixer {}: the mixer {} has no such parameter, only {}", c.args[0],
                         mixer->name(), names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", "))));
    }
    // Decibels are written to a tenth (-12.1 for a volume of 0.5): compare to within half of one.
    if (std::fabs(c.number - decibels) > 0.05 + 1e-6)
        Fail(fmt::format("expect mixer {}: expected {} dB, found {:.2f} dB", c.args[0], c.args[1], decibels));
}

void ScenarioRunner::ExpectQuality(const Command& c) {
    const int level = m_game.engine().app().qualityLevel();
    if (level != c.count) Fail(fmt::format("expect quality: expected {}, found {}", c.count, level));
}

void ScenarioRunner::ExpectOverlaps(const Command& c) {
    // Both paths are resolved before the physics query, so an object that cannot be found is
    // reported as such and not as colliders that are apart.
    const engine::SceneObject& a = ResolvePath(m_game.engine().scenes(), c.args[0]);
    const engine::SceneObject& b = ResolvePath(m_game.engine().scenes(), c.args[1]);
    if (!engine::PhysicsWorld::Current().ObjectsOverlap(a, b))
        Fail(fmt::format("expect overlaps {} {}: expected their colliders to overlap, found them apart",
                         c.args[0], c.args[1]));
}

}  // namespace frontend::scenario

namespace frontend::scenario {

// Compares a digest of the present game state with the recorded one and remembers the last match,
// so that a failure can say between which two points the replay left the recording.
void ScenarioRunner::ExpectDigest(const Command& c) {
    const std::uint64_t frame = m_game.engine().time().frameCount();
    const std::uint64_t found = GameState(m_game).Digest();
    if (found != c.digest) {
        // Zero in m_digestLine means that no digest has matched yet, so there is no earlier point
        // to name.
        const std::string since = m_digestLine > 0
                                      ? fmt::format("after frame {}, whose digest on line {} still matched",
                                                    m_digestFrame, m_digestLine)
                                      : std::string("before it: no earlier digest matched");
        Fail(fmt::format("expect digest: expected {} at frame {}, found {}: the runs part {}",
                         engine::content::DigestText(c.digest), frame, engine::content::DigestText(found),
                         since));
    }
    // Reached after a match alone, since Fail throws. A mismatch therefore leaves the last
    // matching line and frame as they were.
    m_digestLine = c.line;
    m_digestFrame = frame;
}

}  // namespace frontend::scenario
