// The scenario language's parser: words, commands and their checks, and errors that name file and line.
#include <gtest/gtest.h>

#include "frontend/scenario/Script.h"

namespace frontend::scenario {
namespace {

TEST(SplitWords, BlanksQuotesEscapesAndComments) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // A # opens a comment only where a word could begin: "a#b" stays whole, and so does a # inside
    // quotes. A carriage return counts as a blank, so files with Windows line ends split the same
    // way. Two quotes with nothing between them make an empty word and are not dropped.
    const Case cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"# only a comment", {}},
        {"frames 10", {"frames", "10"}},
        {"  frames\t10  # ten frames", {"frames", "10"}},
        {"expect log \"a # not a comment\"", {"expect", "log", "a # not a comment"}},
        {"expect text /A \"say \\\"hi\\\" \\\\ bye\"", {"expect", "text", "/A", "say \"hi\" \\ bye"}},
        {"setting name string \"\"", {"setting", "name", "string", ""}},
        {"scene Boot\r", {"scene", "Boot"}},
        {"a#b", {"a#b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitWords(c.line), c.words) << c.line;
}

TEST(SplitWords, RefusesBrokenQuotes) {
    // In order: a quote left open, an escape other than a quote or backslash, text directly after
    // a closing quote, and a backslash with nothing behind it.
    for (const char* line : {"expect log \"open", "expect log \"x\\n\"", "expect log \"x\"y", "a \"\\"})
        EXPECT_THROW(SplitWords(line), std::invalid_argument) << line;
}

TEST(ParseScript, EveryCommandWithItsArguments) {
    // One command per line without blank lines, so command i stands on line i + 1. A line added in
    // the middle shifts the kinds below and the fixed indexes in the checks after them.
    const Script script = ParseScript(
        "scene MainMenu\n"
        "frames 120\n"
        "seconds 2.5\n"
        "restart\n"
        "key Escape\n"
        "pointer down 10 20.5\n"
        "click /Canvas/Play\n"
        "call /GM _Vantor::GameManager.RestartGame 0.5\n"
        "set /GM _Vantor::GameManager.targetFrameRate 60\n"
        "setting coins int -3\n"
        "clock +6h\n"
        "seed 42\n"
        "expect text /Canvas/Title \"LEVEL 1\"\n"
        "expect active /Canvas false\n"
        "expect field /GM _Vantor::GameManager.accelIndex 0.1\n"
        "expect setting coins -3\n"
        "expect scene MainMenu\n"
        "expect log \"[GAME]\"\n"
        "expect no-log \"error\"\n"
        "dump\n"
        "dump /GM\n",
        "all.scn");
    const std::vector<CommandKind> kinds = {
        CommandKind::Scene,         CommandKind::Frames,       CommandKind::Seconds,
        CommandKind::Restart,       CommandKind::Key,          CommandKind::Pointer,
        CommandKind::Click,         CommandKind::Call,         CommandKind::Set,
        CommandKind::Setting,       CommandKind::Clock,        CommandKind::Seed,
        CommandKind::ExpectText,    CommandKind::ExpectActive, CommandKind::ExpectField,
        CommandKind::ExpectSetting, CommandKind::ExpectScene,  CommandKind::ExpectLog,
        CommandKind::ExpectNoLog,   CommandKind::Dump,         CommandKind::Dump};
    // Has to stop the test on a mismatch, since the loop and the fixed indexes below would
    // otherwise read past the end.
    ASSERT_EQ(script.commands.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(script.commands[i].kind, kinds[i]) << i;
        // Lines are counted from 1, the vector from 0.
        EXPECT_EQ(script.commands[i].line, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(script.commands[1].count, 120);
    EXPECT_DOUBLE_EQ(script.commands[2].number, 2.5);
    // Coordinates are parsed as numbers with fractions and stored in x and y, so running the
    // script needs no further conversion.
    EXPECT_DOUBLE_EQ(script.commands[5].x, 10);
    EXPECT_DOUBLE_EQ(script.commands[5].y, 20.5);
    // The type and operation stay together as one word, and the argument is still text: which type
    // it must have depends on the operation, which the parser does not know.
    EXPECT_EQ(script.commands[7].args,
              (std::vector<std::string>{"/GM", "_Vantor::GameManager.RestartGame", "0.5"}));
    EXPECT_EQ(script.commands[10].clock.amount, std::chrono::hours(6));
    EXPECT_EQ(script.commands[11].count, 42);
    // The quotes are gone and the blank inside them is kept, so the label's text is a single
    // argument.
    EXPECT_EQ(script.commands[12].args, (std::vector<std::string>{"/Canvas/Title", "LEVEL 1"}));
    EXPECT_EQ(script.commands[17].args, (std::vector<std::string>{"[GAME]"}));
    // The path of dump is optional, and leaving it out gives no argument at all, not an empty one.
    EXPECT_TRUE(script.commands[19].args.empty());
}

TEST(ParseScript, LineNumbersCountBlankAndCommentLines) {
    const Script script = ParseScript("# header\n\nframes 1\r\n   \n  restart  # again\n", "f.scn");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].line, 5);
    // The source keeps the line as written, with its indentation and comment, unlike the words
    // split from it.
    EXPECT_EQ(script.commands[1].source, "  restart  # again");
}

TEST(ParseScript, BadLinesNameFileLineAndProblem) {
    struct Case {
        const char* text;
        // Only the beginning of the expected message. A row may break off early, as several do
        // before the usage hint in brackets.
        const char* message;
    };
    // Each text holds one bad line. All checks here need only the script itself, so the errors
    // come before any game runs. Ranges are part of them: 3000000000 is above the largest 32-bit
    // integer, 2147483647, and 1e39 is above the largest float, about 3.4e38, though a double
    // could hold it.
    const Case cases[] = {
        {"frames 1\nfly away", "s.scn:2: unknown command 'fly'"},
        {"expect", "s.scn:1: 'expect' needs what to expect"},
        {"expect colour /A red", "s.scn:1: unknown expectation 'expect colour'"},
        {"frames", "s.scn:1: 'frames' takes 1 argument (frames N), found 0"},
        {"restart now", "s.scn:1: 'restart' takes 0 arguments (restart), found 1"},
        {"frames ten", "s.scn:1: frames: 'ten' is not a whole number from 0 to 10000000 (frames N)"},
        {"frames -1", "s.scn:1: frames: '-1' is not a whole number"},
        {"seconds nan", "s.scn:1: seconds: 'nan' is not a number"},
        {"seconds -2", "s.scn:1: seconds: '-2' is not from 0 to 1000000"},
        {"key W hold", "s.scn:1: key: 'hold' is not down or up"},
        {"key W down now", "s.scn:1: 'key' takes 1 to 2 arguments (key NAME [down|up]), found 3"},
        {"pointer press 1 2", "s.scn:1: pointer: 'press' is not down, move or up"},
        {"pointer up 1 y", "s.scn:1: pointer: 'y' is not a number"},
        {"call /A StartGame", "s.scn:1: call: 'StartGame' is not TYPE.OP"},
        {"call /A T. 1", "s.scn:1: call: 'T.' is not TYPE.OP"},
        {"set /A T.f", "s.scn:1: 'set' takes 3 arguments (set PATH TYPE.FIELD VALUE), found 2"},
        {"call / T.Op", "s.scn:1: call: the object path is empty"},
        {"call /A T.Op 1 2", "s.scn:1: 'call' takes 2 to 3 arguments (call PATH TYPE.OP [ARG]), found 4"},
        {"setting k double 1", "s.scn:1: setting: 'double' is not a setting type"},
        {"setting k int 1.5", "s.scn:1: setting: '1.5' is not a 32-bit integer"},
        {"setting k int 3000000000", "s.scn:1: setting: '3000000000' is not a 32-bit integer"},
        {"setting k float x", "s.scn:1: setting: 'x' is not a number"},
        {"setting Volume float 1e39",
         "s.scn:1: setting: '1e39' is beyond the range of a float for key Volume"},
        {"setting Volume float -1e39",
         "s.scn:1: setting: '-1e39' is beyond the range of a float for key Volume"},
        {"clock 6h", "s.scn:1: clock: '6h' is not a time from 1970 to 2199"},
        {"clock +6", "s.scn:1: clock: '+6' is not a duration like"},
        {"expect volume loud 1", "s.scn:1: expect volume: 'loud' is not master, sfx or music"},
        {"expect volume master loud", "s.scn:1: expect volume: 'loud' is not a number"},
        {"clock +h", "s.scn:1: clock: '+h' is not a duration like"},
        {"clock +", "s.scn:1: clock: '+' has no duration"},
        {"clock 2027-02-30", "s.scn:1: clock: '2027-02-30' is not a day of the calendar"},
        {"clock 2027-01-01T25:00:00Z",
         "s.scn:1: clock: '2027-01-01T25:00:00Z' is not a time from 1970 to 2199"},
        {"seed -4", "s.scn:1: seed: '-4' is not a whole number"},
        {"expect digest 12345678901234567", "s.scn:1: expect digest: '12345678901234567' is not a digest"},
        {"expect digest xyz", "s.scn:1: expect digest: 'xyz' is not a digest"},
        {"screen 0 720", "s.scn:1: screen: a screen is at least 1 pixel wide and high"},
        {"touch cancel 1 5 5", "s.scn:1: touch: touch cancel takes only the touch's ID"},
        {"touch down 1 5", "s.scn:1: touch: the touch needs its ID, X and Y"},
        {"expect active /A yes", "s.scn:1: expect active: 'yes' is not true or false"},
        {"expect log \"unterminated", "s.scn:1: a quoted word is not closed"},
        {"dump a//b extra", "s.scn:1: 'dump' takes 0 to 1 arguments (dump [PATH|--digest]), found 2"},
        {"expect notification \"Hi\" +1h colour red", "s.scn:1: expect notification: 'colour' is not title"},
        {"expect notification \"Hi\" +1h badge", "s.scn:1: expect notification: badge needs a value"},
        {"expect notification \"Hi\" +1h badge -1", "s.scn:1: expect notification: '-1' is not a whole"},
        {"expect notification \"Hi\" +1h title A title B",
         "s.scn:1: expect notification: title is given twice"},
        {"expect save completedLevels..id 1", "s.scn:1: expect save: 'completedLevels..id' is not a member"},
        {"expect timescale -1", "s.scn:1: expect timescale: '-1' is not 0 or more"},
        {"expect mixer Master loud", "s.scn:1: expect mixer: 'loud' is not a number"},
        {"expect quality high", "s.scn:1: expect quality: 'high' is not a whole number"},
        {"expect plays audio/Tick",
         "s.scn:1: 'expect plays' takes 2 arguments (expect plays CLIP N), found 1"},
        {"expect event", "s.scn:1: 'expect event' takes 1 to 17 arguments"},
    };
    for (const Case& c : cases) {
        try {
            ParseScript(c.text, "s.scn");
            // Reached only if nothing was thrown. It records the failure and lets the loop go on,
            // so one run reports all the bad rows.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const ScriptError& e) {
            // Matches at position 0 only, so the message has to start with the expected text and
            // not just contain it.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
            EXPECT_EQ(e.file(), "s.scn");
        }
    }
}

TEST(ParseScript, RefusesNulCharacters) {
    try {
        // The length is given because a string made from the bare literal would end at the NUL and
        // leave the valid line "scene A". The count is 9 for the first line with its line end, 7
        // for "scene A", 1 for the NUL and 1 for the B.
        ParseScript(std::string("frames 1\nscene A\0B", 18), "s.scn");
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "s.scn:2: the line holds a NUL character");
    }
}

TEST(ParseClock, DurationsAndInstants) {
    EXPECT_EQ(ParseClock("+6h").amount, std::chrono::hours(6));
    // The sign stands once in front and applies to the whole duration.
    EXPECT_EQ(ParseClock("-30m").amount, -std::chrono::minutes(30));
    // The units add up: 86400 + 43200 + 1800 + 15 gives 131415 seconds.
    EXPECT_EQ(ParseClock("+1d12h30m15s").amount, std::chrono::seconds(86400 + 12 * 3600 + 30 * 60 + 15));
    // The sign makes a change relative, not its size, so a shift by nothing is still a shift and
    // not the instant 0.
    EXPECT_TRUE(ParseClock("+0s").relative);
    const ClockChange day = ParseClock("2027-01-01");
    EXPECT_FALSE(day.relative);
    // A date without a time means midnight UTC at the start of that day, given as seconds since
    // 1970.
    EXPECT_EQ(day.amount, std::chrono::seconds(1798761600));
    EXPECT_EQ(ParseClock("2027-01-01T09:30:15Z").amount,
              std::chrono::seconds(1798761600 + 9 * 3600 + 30 * 60 + 15));
    // February 29 exists in 2028, and the closing Z may be left out without changing the result.
    EXPECT_EQ(ParseClock("2028-02-29T00:00:00").amount, std::chrono::seconds(1835395200));
    // The number has 20 digits and does not fit into 64 bits. It must be refused and not wrap
    // around to some smaller duration.
    EXPECT_THROW(ParseClock("+99999999999999999999d"), std::invalid_argument);
    // 10000 days is the longest shift, and the limit itself is still allowed, as the next line
    // shows.
    EXPECT_THROW(ParseClock("+10001d"), std::invalid_argument);
    EXPECT_NO_THROW(ParseClock("+10000d"));
    EXPECT_THROW(ParseClock("2200-01-01"), std::invalid_argument);
    // kLastClockSeconds is the first second past the range, so the last valid instant lies one
    // below it. 2200-01-01 is that excluded second and is refused.
    EXPECT_EQ(ParseClock("2199-12-31T23:59:59Z").amount.count(), kLastClockSeconds - 1);
    EXPECT_THROW(ParseClock("1969-12-31"), std::invalid_argument);
}

TEST(LoadScript, MissingFileIsAnErrorNamingIt) {
    try {
        // The file fails before any line is read, so the message carries the path without a line
        // number.
        LoadScript("/no/such/dir/x.scn");
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "/no/such/dir/x.scn: cannot read the script");
    }
}

}  // namespace
}  // namespace frontend::scenario
