#pragma once
// A script command told in words, for the tour's account of its play: what the player does ("player:
// presses PlayButton") and what the game answers ("game: TimeLabel reads "1m 27s""). Time passing is told
// in seconds of play.
#include <string>

namespace frontend::scenario {

struct Command;

std::string Narrate(const Command& command, int framesPerSecond);

}  // namespace frontend::scenario
