/*
 * Turns script text into a list of checked commands. LoadScript reads a file and hands its text to
 * ParseScript, which cuts it into lines; SplitWords breaks each line into words, and ParseLine
 * looks the words up in one constant table of command forms. The matching form gives the allowed
 * number of words and, for many commands, a check that also fills the command's numeric, clock or
 * digest fields. Helpers below ParseScript report a bad word with std::invalid_argument and know
 * nothing of files; ParseScript alone adds the file and line and rethrows it as ScriptError, so
 * the first bad line ends the parse.
 */
#include "frontend/scenario/Script.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <functional>
#include <optional>

#include "engine/base/Files.h"
#include "engine/content/StateSnapshot.h"
#include "engine/settings/SettingsStore.h"
#include "frontend/scenario/EconomyCommands.h"
#include "frontend/scenario/NavigationCommands.h"
#include "frontend/scenario/TextValues.h"

namespace frontend::scenario {

// The text of what() carries the position, as in "a.scn:3: message", and a line of 0 or less
// leaves the number out: "a.scn: message". The three parts are also kept apart, so a caller can
// use the bare message without cutting up what().
ScriptError::ScriptError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(line > 0 ? fmt::format("{}:{}: {}", file, line, message)
                                  : fmt::format("{}: {}", file, message)),
      m_file(file),
      m_line(line),
      m_message(message) {}

// Walks the line once with `i`, one word per turn of the outer loop. Quotes and # have their
// meaning only where a word begins: inside an unquoted word they are plain characters, so `a#b` is
// one word, while `a #b` gives just `a`. `click "Play Now" # go` gives the two words click and
// Play Now. A blank or comment line gives an empty list, which ParseScript skips.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            // Tells a loop that ended at the closing quote from one that ran out of line; `i`
            // alone cannot, since the closing quote may be the line's last character.
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\') {
                    // `i` already stands after the backslash, so the bounds test must come first:
                    // a backslash may be the last character of the line.
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\'))
                        throw std::invalid_argument("only \\\" and \\\\ may follow a backslash in quotes");
                    word += line[i++];
                } else {
                    word += q;
                }
            }
            if (!closed) throw std::invalid_argument("a quoted word is not closed");
            // Without this test `"a"b` would silently become two words although no blank separates
            // them.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                throw std::invalid_argument("a quoted word must be followed by a blank");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        // A quoted `""` arrives here as an empty word and is kept, which lets a script give an
        // empty text or value; it also means the checks below must expect empty words.
        words.push_back(std::move(word));
    }
    return words;
}

namespace {

// Only lower-case letters count as units; an empty result tells ParseDuration to refuse the text.
std::optional<std::int64_t> UnitSeconds(char unit) {
    switch (unit) {
        case 'd':
            return 86400;
        case 'h':
            return 3600;
        case 'm':
            return 60;
        case 's':
            return 1;
        default:
            return std::nullopt;
    }
}

// Wall-clock moves of more than 10,000 days are surely typos; with instants before 2200 this also keeps
// every time a script can reach inside what the system clock holds (up to the year 2262).
constexpr std::int64_t kMaxClockSeconds = 10'000LL * 86400;

// `text` is the duration without its sign, `whole` the word as the script wrote it, used only in
// messages. Each turn reads one run of digits and its unit letter and adds them up: "1d12h" gives
// 86400 + 12 * 3600 = 129600. Units may come in any order and may repeat, as they are simply
// summed.
std::chrono::seconds ParseDuration(std::string_view text, std::string_view whole) {
    std::int64_t total = 0;
    std::size_t i = 0;
    if (text.empty()) throw std::invalid_argument(fmt::format("'{}' has no duration", whole));
    while (i < text.size()) {
        std::size_t digits = i;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
            ++digits;
        // Digits that reach the end of the text have no unit letter, so "30" is refused instead of
        // being taken as seconds.
        const auto unit = digits < text.size() ? UnitSeconds(text[digits]) : std::nullopt;
        const auto amount = ParseInteger(text.substr(i, digits - i));
        // Limiting the amount before it is multiplied keeps the product within 64 bits: at most
        // 864,000,000 * 86,400, about 7.5e13.
        if (digits == i || !unit || !amount || *amount > kMaxClockSeconds)
            throw std::invalid_argument(
                fmt::format("'{}' is not a duration like +6h, +30m, +1d12h or +90s", whole));
        total += *amount * *unit;
        // Tested after every addition, so the sum cannot creep past the limit through many parts.
        // "10000d" is exactly the limit and passes; "10001d" gets through the test of the amount
        // above and fails here.
        if (total > kMaxClockSeconds)
            throw std::invalid_argument(fmt::format("'{}' is too long a duration", whole));
        i = digits + 1;
    }
    return std::chrono::seconds(total);
}

// Tries both shapes on the same text and takes the one that fits completely. A date alone leaves
// hour, minute and second at 0, which makes it midnight UTC.
std::chrono::seconds ParseInstant(std::string_view text) {
    // YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS, optionally ending in Z: always UTC.
    std::string s(text);
    // Dropping the Z first lets the length tests below use one length for each shape, with or
    // without it.
    if (!s.empty() && s.back() == 'Z') s.pop_back();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The trailing %c is there to catch leftovers: a character after the date raises the result
    // from 3 to 4, and one after the full time raises it from 6 to 7, so neither equals the count
    // wanted below.
    const int dateOnly = std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail);
    const int full = std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                                 &second, &tail);
    // The lengths are needed because %2d is also content with a single digit: "2027-1-31" converts
    // three numbers but has 9 characters, not 10.
    const bool shapeOk = (dateOnly == 3 && s.size() == 10) || (full == 6 && s.size() == 19);
    if (!shapeOk || year < 1970 || year >= kLastClockYear || month < 1 || month > 12 || day < 1 || day > 31 ||
        hour > 23 || minute > 59 || second > 59)
        throw std::invalid_argument(fmt::format(
            "'{}' is not a time from 1970 to 2199 like 2027-01-31T09:30:00Z or a duration like +6h", text));
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so January 2027 is stored as 127 and 0.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // timegm reads the fields as UTC; mktime would apply the machine's time zone and make the same
    // script mean different instants on different machines.
    const std::time_t t = timegm(&tm);
    std::tm back{};
    gmtime_r(&t, &back);
    // timegm carries surplus days into the next month instead of failing: 2027-02-30 comes back as
    // 2 March. As the day is at most 31 here, a carried date lands on day 1 to 3 and so always
    // differs from the day that was asked for.
    if (back.tm_mday != day)
        throw std::invalid_argument(fmt::format("'{}' is not a day of the calendar", text));
    return std::chrono::seconds(t);
}

// What one command looks like: its name, how many words follow, and a check of those words.
struct Form {
    // Either one word or two separated by a single space ("expect text"); FindForm splits it at
    // that space.
    std::string_view name;
    CommandKind kind;
    // The limits count the words after the name, so the "text" of "expect text" is not among them.
    std::size_t minArgs;
    std::size_t maxArgs;
    std::string_view usage;
    // May be empty when the number of words is all there is to check. ParseLine calls it after
    // testing that number, so a check may read the first minArgs words without looking at the
    // size; later words need a test of their own. It reports a bad word by throwing
    // std::invalid_argument.
    std::function<void(Command&)> check;
};

// Being [[noreturn]] matters to the callers: they use a value right after `if (!n) Bad(...)`,
// relying on never getting there when it is missing.
[[noreturn]] void Bad(const std::string& message) {
    throw std::invalid_argument(message);
}

// Both ends are allowed, so a command that cannot take 0 must refuse it itself, as `screen` does.
std::int64_t CountArg(const std::string& word, std::int64_t max) {
    const auto n = ParseInteger(word);
    if (!n || *n < 0 || *n > max) Bad(fmt::format("'{}' is not a whole number from 0 to {}", word, max));
    return *n;
}

double NumberArg(const std::string& word) {
    const auto n = ParseNumber(word);
    if (!n) Bad(fmt::format("'{}' is not a number", word));
    return *n;
}

// Splits at the first dot and wants something on both sides of it; further dots pass. `what` is
// the word shown in the message and also picks the example there.
void CheckMember(const std::string& word, std::string_view what) {
    const auto dot = word.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.size())
        Bad(fmt::format("'{}' is not TYPE.{} (for example _Vantor::GameManager.{})", word, what,
                        what == "OP" ? "StartGame" : "targetFrameRate"));
}

// Looks only at the shape. Whether an object has this path cannot be known while parsing.
void CheckPath(const std::string& word) {
    if (word.empty() || word == "/") Bad("the object path is empty");
}

// MEMBER of `expect save`: member names and array indices separated by dots ("completedLevels.0.id").
void CheckMemberPath(const std::string& word) {
    // The empty word is tested first because front() and back() must not be called on an empty
    // string. The search for ".." refuses an empty name in the middle, as in
    // "completedLevels..id".
    if (word.empty() || word.front() == '.' || word.back() == '.' || word.find("..") != std::string::npos)
        Bad(fmt::format("'{}' is not a member like currency or completedLevels.0.numberOfStars", word));
}

// The optional words after the body and the time: "title" TEXT, "subtitle" TEXT, "badge" N, each once.
void CheckNotification(Command& c) {
    // args[0] is the body and args[1] the time; ParseLine has made sure that both are there.
    c.clock = ParseClock(c.args[1]);
    std::vector<std::string> seen;
    // Steps over name and value together: for `"Hi" +6h title "T" badge 2` the names stand at 2
    // and 4.
    for (std::size_t i = 2; i < c.args.size(); i += 2) {
        const std::string& what = c.args[i];
        if (what != "title" && what != "subtitle" && what != "badge")
            Bad(fmt::format("'{}' is not title, subtitle or badge", what));
        if (std::find(seen.begin(), seen.end(), what) != seen.end())
            Bad(fmt::format("{} is given twice", what));
        seen.push_back(what);
        // An odd word at the end is a name without its value; this must be settled before args[i +
        // 1] is read.
        if (i + 1 == c.args.size()) Bad(fmt::format("{} needs a value", what));
        // Called only for its range check. The number is not stored: the optional words stay as
        // text in args.
        if (what == "badge") CountArg(c.args[i + 1], INT32_MAX);
    }
}

// Checks that the value fits its type but converts nothing for later use; the value remains a word
// in args. A string value may be anything, even empty.
void CheckSettingValue(const std::string& key, const std::string& type, const std::string& value) {
    if (type == "int") {
        const auto n = ParseInteger(value);
        if (!n || *n < INT32_MIN || *n > INT32_MAX)
            Bad(fmt::format("'{}' is not a 32-bit integer for key {}", value, key));
    } else if (type == "float") {
        if (!engine::SettingsStore::FitsFloat(NumberArg(value)))
            Bad(fmt::format("'{}' is beyond the range of a float for key {}", value, key));
    } else if (type != "string") {
        Bad(fmt::format("'{}' is not a setting type: use int, float or string", type));
    }
}

// The table is built at the first call and lives until the program ends, so the Form pointers from
// FindForm and the views into the names stay valid. A command is accepted only if it has a row
// here, and the order of the "expect" rows is the order in which ExpectationNames lists them.
const std::vector<Form>& Forms() {
    static const std::vector<Form> forms = {
        {"scene", CommandKind::Scene, 1, 1, "scene NAME", {}},
        {"frames", CommandKind::Frames, 1, 1, "frames N",
         [](Command& c) { c.count = CountArg(c.args[0], 10'000'000); }},
        {"seconds", CommandKind::Seconds, 1, 1, "seconds S",
         [](Command& c) {
             c.number = NumberArg(c.args[0]);
             if (c.number < 0 || c.number > 1e6) Bad(fmt::format("'{}' is not from 0 to 1000000", c.args[0]));
         }},
        {"restart", CommandKind::Restart, 0, 0, "restart", {}},
        {"key", CommandKind::Key, 1, 2, "key NAME [down|up]",
         [](Command& c) {
             // The second word is optional, hence the size test before it is read.
             if (c.args.size() == 2 && c.args[1] != "down" && c.args[1] != "up")
                 Bad(fmt::format("'{}' is not down or up", c.args[1]));
         }},
        {"pointer", CommandKind::Pointer, 3, 3, "pointer down|move|up X Y",
         [](Command& c) {
             if (c.args[0] != "down" && c.args[0] != "move" && c.args[0] != "up")
                 Bad(fmt::format("'{}' is not down, move or up", c.args[0]));
             c.x = NumberArg(c.args[1]);
             c.y = NumberArg(c.args[2]);
         }},
        {"click", CommandKind::Click, 1, 1, "click PATH", [](Command& c) { CheckPath(c.args[0]); }},
        {"call", CommandKind::Call, 2, 3, "call PATH TYPE.OP [ARG]",
         [](Command& c) {
             CheckPath(c.args[0]);
             CheckMember(c.args[1], "OP");
         }},
        {"set", CommandKind::Set, 3, 3, "set PATH TYPE.FIELD VALUE",
         [](Command& c) {
             CheckPath(c.args[0]);
             CheckMember(c.args[1], "FIELD");
         }},
        {"setting", CommandKind::Setting, 3, 3, "setting KEY int|float|string VALUE",
         [](Command& c) { CheckSettingValue(c.args[0], c.args[1], c.args[2]); }},
        {"clock", CommandKind::Clock, 1, 1, "clock +DURATION | clock TIME",
         [](Command& c) { c.clock = ParseClock(c.args[0]); }},
        {"seed", CommandKind::Seed, 1, 1, "seed N",
         [](Command& c) { c.count = CountArg(c.args[0], INT64_MAX); }},
        {"screen", CommandKind::Screen, 2, 2, "screen WIDTH HEIGHT",
         [](Command& c) {
             c.x = static_cast<double>(CountArg(c.args[0], 16384));
             c.y = static_cast<double>(CountArg(c.args[1], 16384));
             // CountArg lets 0 through, so together the two tests allow 1 to 16384 pixels each
             // way.
             if (c.x < 1 || c.y < 1) Bad("a screen is at least 1 pixel wide and high");
         }},
        {"touch", CommandKind::Touch, 2, 4, "touch down|move|up ID X Y | touch cancel ID",
         [](Command& c) {
             const bool cancel = c.args[0] == "cancel";
             if (!cancel && c.args[0] != "down" && c.args[0] != "move" && c.args[0] != "up")
                 Bad(fmt::format("'{}' is not down, move, up or cancel", c.args[0]));
             // The row's limits of 2 to 4 words cover both forms of the command and would also let
             // 3 through. `touch down 1 5` is refused here, before args[3] is read below.
             if (c.args.size() != (cancel ? 2u : 4u))
                 Bad(cancel ? "touch cancel takes only the touch's ID" : "the touch needs its ID, X and Y");
             c.count = CountArg(c.args[1], 1000);
             if (!cancel) {
                 c.x = NumberArg(c.args[2]);
                 c.y = NumberArg(c.args[3]);
             }
         }},
        {"release-all", CommandKind::ReleaseAll, 0, 0, "release-all", {}},
        {"first-scene", CommandKind::FirstScene, 1, 1, "first-scene NAME", {}},
        {"services", CommandKind::Services, 1, 1, "services window|scripted",
         [](Command& c) {
             if (c.args[0] != "window" && c.args[0] != "scripted")
                 Bad(fmt::format("'{}' is not window or scripted", c.args[0]));
         }},
        {"expect digest", CommandKind::ExpectDigest, 1, 1, "expect digest HEX",
         [](Command& c) {
             // ParseDigest reports success and writes the value straight into the command's digest
             // field.
             if (!engine::content::ParseDigest(c.args[0], c.digest))
                 Bad(fmt::format("'{}' is not a digest of 1 to 16 hexadecimal digits", c.args[0]));
         }},
        {"expect text", CommandKind::ExpectText, 2, 2, "expect text PATH \"TEXT\"",
         [](Command& c) { CheckPath(c.args[0]); }},
        {"expect gone", CommandKind::ExpectGone, 1, 1, "expect gone PATH",
         [](Command& c) { CheckPath(c.args[0]); }},
        {"expect active", CommandKind::ExpectActive, 2, 2, "expect active PATH true|false",
         [](Command& c) {
             CheckPath(c.args[0]);
             // Only tests that the word can be read as a truth value; the command keeps the word
             // itself.
             if (!ParseTruth(c.args[1])) Bad(fmt::format("'{}' is not true or false", c.args[1]));
         }},
        {"expect field", CommandKind::ExpectField, 3, 3, "expect field PATH TYPE.FIELD VALUE",
         [](Command& c) {
             CheckPath(c.args[0]);
             CheckMember(c.args[1], "FIELD");
         }},
        {"expect setting", CommandKind::ExpectSetting, 2, 2, "expect setting KEY VALUE", {}},
        {"expect scene", CommandKind::ExpectScene, 1, 1, "expect scene NAME", {}},
        {"expect log", CommandKind::ExpectLog, 1, 1, "expect log \"SUBSTRING\"", {}},
        {"expect no-log", CommandKind::ExpectNoLog, 1, 1, "expect no-log \"SUBSTRING\"", {}},
        {"dump", CommandKind::Dump, 0, 1, "dump [PATH|--digest]",
         [](Command& c) {
             // The word `--digest` passes this check too, as it is neither empty nor a lone slash.
             if (!c.args.empty()) CheckPath(c.args[0]);
         }},
        {"activate", CommandKind::Activate, 2, 2, "activate PATH true|false",
         [](Command& c) {
             CheckPath(c.args[0]);
             if (!ParseTruth(c.args[1])) Bad(fmt::format("'{}' is not true or false", c.args[1]));
         }},
        {"expect played", CommandKind::ExpectPlayed, 1, 1, "expect played CLIP", {}},
        {"expect profile", CommandKind::ExpectProfile, 2, 2, "expect profile coins|gems|spins N",
         [](Command& c) {
             if (c.args[0] != "coins" && c.args[0] != "gems" && c.args[0] != "spins")
                 Bad(fmt::format("'{}' is not coins, gems or spins", c.args[0]));
             c.count = CountArg(c.args[1], INT32_MAX);
         }},
        {"expect stars", CommandKind::ExpectStars, 2, 2, "expect stars ID N",
         [](Command& c) { c.count = CountArg(c.args[1], INT32_MAX); }},
        {"expect volume", CommandKind::ExpectVolume, 2, 2, "expect volume master|sfx|music V",
         [](Command& c) {
             if (c.args[0] != "master" && c.args[0] != "sfx" && c.args[0] != "music")
                 Bad(fmt::format("'{}' is not master, sfx or music", c.args[0]));
             c.number = NumberArg(c.args[1]);
         }},
        {"move", CommandKind::Move, 4, 4, "move PATH X Y Z",
         [](Command& c) {
             CheckPath(c.args[0]);
             c.x = NumberArg(c.args[1]);
             c.y = NumberArg(c.args[2]);
             c.z = NumberArg(c.args[3]);
         }},
        {"expect overlaps", CommandKind::ExpectOverlaps, 2, 2, "expect overlaps PATH PATH",
         [](Command& c) {
             CheckPath(c.args[0]);
             CheckPath(c.args[1]);
         }},
        {"expect notification", CommandKind::ExpectNotification, 2, 8,
         "expect notification \"BODY\" TIME|+DURATION [title \"TITLE\"] [subtitle \"SUBTITLE\"] [badge N]",
         CheckNotification},
        {"expect no-setting", CommandKind::ExpectNoSetting, 1, 1, "expect no-setting KEY", {}},
        {"expect save", CommandKind::ExpectSave, 2, 2, "expect save MEMBER VALUE",
         [](Command& c) { CheckMemberPath(c.args[0]); }},
        {"expect timescale", CommandKind::ExpectTimescale, 1, 1, "expect timescale V",
         [](Command& c) {
             c.number = NumberArg(c.args[0]);
             if (c.number < 0) Bad(fmt::format("'{}' is not 0 or more", c.args[0]));
         }},
        {"expect mixer", CommandKind::ExpectMixer, 2, 2, "expect mixer PARAM DB",
         [](Command& c) { c.number = NumberArg(c.args[1]); }},
        {"expect quality", CommandKind::ExpectQuality, 1, 1, "expect quality N",
         [](Command& c) { c.count = CountArg(c.args[0], INT32_MAX); }},
        {"expect plays", CommandKind::ExpectPlays, 2, 2, "expect plays CLIP N",
         [](Command& c) { c.count = CountArg(c.args[1], INT32_MAX); }},
        {"expect event", CommandKind::ExpectEvent, 1, 17, "expect event NAME [ARG...]", {}},
        {"ad", CommandKind::Ad, 1, 2, "ad ready true|false | ad complete | ad fail", CheckEconomyCommand},
        {"store", CommandKind::Store, 2, 2, "store ready true|false | store complete PRODUCT",
         CheckEconomyCommand},
        {"wheel", CommandKind::Wheel, 2, 2, "wheel land INDEX", CheckEconomyCommand},
        {"review", CommandKind::Review, 1, 1, "review fail", CheckEconomyCommand},
        {"profile", CommandKind::Profile, 2, 2, "profile coins|gems|spins N", CheckEconomyCommand},
        {"navigate", CommandKind::Navigate, 4, 4, "navigate PATH X Y Z", CheckNavigationCommand},
        {"expect path", CommandKind::ExpectPath, 2, 2, "expect path PATH complete|partial|invalid",
         CheckNavigationCommand},
        {"expect near", CommandKind::ExpectNear, 5, 5, "expect near PATH X Y Z RADIUS",
         CheckNavigationCommand},
        {"expect health", CommandKind::ExpectHealth, 2, 2, "expect health PATH VALUE",
         CheckNavigationCommand},
        {"build", CommandKind::Build, 5, 5, "build TEMPLATE NAME X Y Z",
         [](Command& c) {
             // The template and the name come first, so the coordinates start at args[2].
             c.x = NumberArg(c.args[2]);
             c.y = NumberArg(c.args[3]);
             c.z = NumberArg(c.args[4]);
         }},
        {"expect currency", CommandKind::ExpectCurrency, 1, 1, "expect currency N",
         [](Command& c) { c.count = CountArg(c.args[0], INT32_MAX); }},
    };
    return forms;
}

// "text, active, ... or stars": what may follow "expect", from the table above.
std::string ExpectationNames() {
    // The views point into the table's names, which outlive this function; substr(7) cuts off
    // "expect " with its space.
    std::vector<std::string_view> names;
    for (const Form& form : Forms())
        if (form.name.rfind("expect ", 0) == 0) names.push_back(form.name.substr(7));
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
    return list;
}

// Needs at least one word, which ParseScript ensures by skipping empty lines. `used` says how many
// words the name took, 1 for `click` and 2 for `expect text`, and is set only when a form is
// found. A lone `expect` matches no row, because those names all need a second word.
const Form* FindForm(const std::vector<std::string>& words, std::size_t& used) {
    for (const Form& form : Forms()) {
        const auto space = form.name.find(' ');
        if (space == std::string_view::npos) {
            if (words[0] == form.name) {
                used = 1;
                return &form;
            }
        } else if (words.size() >= 2 && words[0] == form.name.substr(0, space) &&
                   words[1] == form.name.substr(space + 1)) {
            used = 2;
            return &form;
        }
    }
    return nullptr;
}

std::string ArgumentCount(std::size_t n) {
    return n == 1 ? "1 argument" : fmt::format("{} arguments", n);
}

// The order of the steps matters: find the form, test the number of words, and only then run the
// form's check, which indexes the words without testing for those that are required.
Command ParseLine(const std::vector<std::string>& words) {
    std::size_t used = 0;
    const Form* form = FindForm(words, used);
    if (!form) {
        // A wrong word after `expect` gets the list of what may stand there; any other unknown
        // first word is simply named.
        if (words[0] == "expect")
            Bad(words.size() < 2
                    ? fmt::format("'expect' needs what to expect: {}", ExpectationNames())
                    : fmt::format("unknown expectation 'expect {}': use {}", words[1], ExpectationNames()));
        Bad(fmt::format("unknown command '{}'", words[0]));
    }
    Command command;
    command.kind = form->kind;
    // Drops the words of the name, so that for `expect text PATH "TEXT"` args[0] is the path.
    command.args.assign(words.begin() + static_cast<std::ptrdiff_t>(used), words.end());
    const std::size_t n = command.args.size();
    if (n < form->minArgs || n > form->maxArgs) {
        const std::string wanted = form->minArgs == form->maxArgs
                                       ? ArgumentCount(form->minArgs)
                                       : fmt::format("{} to {} arguments", form->minArgs, form->maxArgs);
        Bad(fmt::format("'{}' takes {} ({}), found {}", form->name, wanted, form->usage, n));
    }
    if (form->check) {
        try {
            form->check(command);
        } catch (const std::invalid_argument& e) {
            // Adds the command's name and usage to what the check complained about: `frames x`
            // gives "frames: 'x' is not a whole number from 0 to 10000000 (frames N)".
            Bad(fmt::format("{}: {} ({})", form->name, e.what(), form->usage));
        }
    }
    return command;
}

}  // namespace

// The first character alone decides: a sign means a duration, anything else an instant. One sign
// covers the whole duration, so "-1h30m" is -5400 seconds. An empty text goes to ParseInstant,
// which refuses it.
ClockChange ParseClock(std::string_view text) {
    ClockChange change;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        change.relative = true;
        change.amount = ParseDuration(text.substr(1), text);
        if (text[0] == '-') change.amount = -change.amount;
    } else {
        change.relative = false;
        change.amount = ParseInstant(text);
    }
    return change;
}

// Counts every line from 1, blank ones and comments included, so that the numbers agree with an
// editor. Text without commands gives a script with an empty list rather than an error.
Script ParseScript(std::string_view text, const std::string& file) {
    Script script;
    script.file = file;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // find returns npos on a last line without a newline; taking the smaller value turns that
        // into the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        // ParseInstant passes its word to sscanf as a C string, which would end at a NUL and hide
        // what follows it.
        if (line.find('\0') != std::string_view::npos)
            throw ScriptError(file, lineNumber, "the line holds a NUL character");
        try {
            const std::vector<std::string> words = SplitWords(line);
            // This skips the test for the last line at the foot of the loop. The loop still ends,
            // because after the last line `start` is one past the size of the text.
            if (words.empty()) continue;
            Command command = ParseLine(words);
            command.line = lineNumber;
            // `line` is only a view into the caller's text, so the command takes its own copy.
            // Carriage returns and spaces at the end are then cut off, which keeps the \r of
            // Windows line ends out of messages; a comment on the line stays.
            command.source = std::string(line);
            while (!command.source.empty() && (command.source.back() == '\r' || command.source.back() == ' '))
                command.source.pop_back();
            script.commands.push_back(std::move(command));
        } catch (const std::invalid_argument& e) {
            // The one place where a complaint about a word gets its file and line. Other kinds of
            // exception pass through unchanged.
            throw ScriptError(file, lineNumber, e.what());
        }
        if (end == text.size()) break;
    }
    return script;
}

Script LoadScript(const std::string& path) {
    const auto text = engine::files::Read(path);
    if (!text) throw ScriptError(path, 0, "cannot read the script");
    return ParseScript(*text, path);
}

}  // namespace frontend::scenario
