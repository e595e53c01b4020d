// Script commands of the economy's services: their shapes are checked before a script runs.
#include <gtest/gtest.h>

#include "frontend/scenario/Script.h"

namespace frontend::scenario {
namespace {

// Hands script text straight to ParseScript and looks at what comes back: a list of commands, each
// with a kind and its arguments, or a ScriptError with a line number and a message. The accepted
// lines go through as one script, while the refused ones are parsed one at a time, since the first
// error ends a parse.
TEST(EconomyCommands, WellFormedLinesParse) {
    const Script script = ParseScript(
        "ad ready false\nad complete\nad fail\nstore ready true\nstore complete Gems_100\nwheel land "
        "3\nreview fail\n",
        "ok.scn");
    ASSERT_EQ(script.commands.size(), 7u);
    EXPECT_EQ(script.commands[0].kind, CommandKind::Ad);
    EXPECT_EQ(script.commands[4].kind, CommandKind::Store);
    // The line's first word becomes the kind, so the arguments start at the second word.
    EXPECT_EQ(script.commands[4].args, (std::vector<std::string>{"complete", "Gems_100"}));
    EXPECT_EQ(script.commands[5].kind, CommandKind::Wheel);
    EXPECT_EQ(script.commands[6].kind, CommandKind::Review);
}

TEST(EconomyCommands, MalformedLinesNameTheirLineAndTheFault) {
    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case c :
         {Case{"ad ready maybe", "'maybe' is not true or false"},
          Case{"ad watch", "'ad watch': use ad ready true|false, ad complete or ad fail"},
          Case{"ad complete now", "'ad' takes complete or fail alone"},
          Case{"store ready", "'store' takes 2 arguments"},
          Case{"store buy Gems_100", "'store buy': use store ready true|false or store complete PRODUCT"},
          Case{"wheel land -1", "'-1' is not a piece index"},
          Case{"wheel spin 2", "'wheel spin': use wheel land INDEX"},
          Case{"review pass", "'review' takes fail (review fail)"}}) {
        SCOPED_TRACE(c.line);
        try {
            ParseScript(std::string("frames 1\n") + c.line + "\n", "bad.scn");
            // Reached only when nothing was thrown; without it a wrongly accepted line would pass.
            ADD_FAILURE() << "parsed";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line(), 2);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
        }
    }
}

}  // namespace
}  // namespace frontend::scenario
