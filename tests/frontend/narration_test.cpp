// The tour's account of a script: each command told in words, the player's doings and the game's answers.
#include <gtest/gtest.h>

#include "frontend/scenario/Narration.h"
#include "frontend/scenario/Script.h"

namespace frontend::scenario {
namespace {

// Parses one script line per case and compares the sentence Narrate makes of its first command.
// The table covers the three forms of the account: lines opening with the player, lines opening
// with the game, and indented lines for passing time.
TEST(Narrate, TellsWhatThePlayerDoesAndWhatTheGameAnswers) {
    const struct {
        const char* line;
        const char* told;
    } cases[] = {
        {"click /Menu/Start/PlayButton", "player: presses PlayButton"},
        {"key Escape", "player: presses Escape"},
        {"key W down", "player: holds W"},
        {"activate /Stars/Star1 false", "player: takes Star1"},
        {"frames 1", "        ... a moment passes"},
        {"frames 90", "        ... 1.5 seconds of play"},
        {"seconds 1", "        ... 1 second of play"},
        {"expect scene Level1", "game:   shows Level1"},
        {"expect text /Hud/TimeLabel \"1m 27s \"", "game:   TimeLabel reads \"1m 27s \""},
        {"expect active /PauseMenu/Screen false", "game:   Screen is hidden"},
        {"expect stars 1 3", "game:   story level 1 has 3 stars"},
        {"expect timescale 0", "game:   timescale 0"},
    };
    // The 60 is the frame rate used to turn frames into time: 90 frames give 90 / 60 = 1.5
    // seconds, while a single frame is told as a moment.
    for (const auto& c : cases)
        EXPECT_EQ(Narrate(ParseScript(c.line, "t.scn").commands.at(0), 60), c.told) << c.line;
}

}  // namespace
}  // namespace frontend::scenario
