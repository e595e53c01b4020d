/*
 * Turns one script command into one line of the play account. Narrate switches on the command's
 * kind and builds the text from its arguments, count or number; the "player:" and "game:" leads
 * and the blank one are padded to the same eight characters so the lines align. Arguments are read
 * by index without testing how many there are, so a command must arrive with the words its kind
 * needs.
 */
#include "frontend/scenario/Narration.h"

#include <fmt/format.h>

#include "frontend/scenario/Script.h"

namespace frontend::scenario {

namespace {
// The object's own name: the last part of its path.
std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Three significant digits keep the figure short: 12.345 is told as 12.3. Below a tenth of a
// second no figure is given.
std::string TimePasses(double seconds) {
    if (seconds < 0.1) return "        ... a moment passes";
    return fmt::format("        ... {:.3g} second{} of play", seconds, seconds == 1 ? "" : "s");
}
}  // namespace

std::string Narrate(const Command& c, int framesPerSecond) {
    const auto& a = c.args;
    switch (c.kind) {
        case CommandKind::Scene:
            return fmt::format("player: goes to {}", a[0]);
        case CommandKind::Frames:
            // Divided as double to keep parts of a second: 90 frames at 60 per second are 1.5.
            return TimePasses(static_cast<double>(c.count) / framesPerSecond);
        case CommandKind::Seconds:
            return TimePasses(c.number);
        case CommandKind::Restart:
            return "player: starts the game again";
        case CommandKind::Key:
            if (a.size() == 1) return fmt::format("player: presses {}", a[0]);
            return fmt::format("player: {} {}", a[1] == "down" ? "holds" : "lets go of", a[0]);
        case CommandKind::Click:
            return fmt::format("player: presses {}", NameOf(a[0]));
        case CommandKind::Activate:
            return a[1] == "false" ? fmt::format("player: takes {}", NameOf(a[0]))
                                   : fmt::format("player: brings back {}", NameOf(a[0]));
        case CommandKind::ExpectScene:
            return fmt::format("game:   shows {}", a[0]);
        case CommandKind::ExpectText:
            return fmt::format("game:   {} reads \"{}\"", NameOf(a[0]), a[1]);
        case CommandKind::ExpectActive:
            return fmt::format("game:   {} is {}", NameOf(a[0]), a[1] == "true" ? "shown" : "hidden");
        case CommandKind::ExpectStars:
            return fmt::format("game:   story level {} has {} star{}", a[0], a[1], a[1] == "1" ? "" : "s");
        case CommandKind::ExpectProfile:
            return fmt::format("game:   the player has {} {}", a[1], a[0]);
        default:
            break;
    }
    // Anything else is told as written, a check with what it checks.
    const std::string& line = c.source;
    // rfind from position 0 matches only at the start of the line. The seven characters of "expect
    // " are then dropped, so "expect volume music 0.5" is told as "game:   volume music 0.5".
    return line.rfind("expect ", 0) == 0 ? "game:   " + line.substr(7) : "        " + line;
}

}  // namespace frontend::scenario
