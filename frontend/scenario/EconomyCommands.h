#pragma once
// Script commands for the services behind the economy, which scripts decide headless:
//   ad ready true|false    whether a rewarded video is ready
//   ad complete | ad fail  the playing rewarded video is watched to its end, or skipped
//   store ready true|false whether the store can be reached (and is initialised)
//   store complete PRODUCT the store reports a requested purchase of PRODUCT as bought
//   wheel land INDEX       the next turn of the picker wheels of the active scene stops on piece INDEX
//   review fail            the next review-flow request fails
//   profile coins|gems|spins N  the profile holds N of that currency from now on (saved at once)
namespace engine {
class Engine;
}

namespace frontend::scenario {

struct Command;

// Checks the words of an economy command; throws std::invalid_argument naming what is wrong.
void CheckEconomyCommand(const Command& command);
// Runs a checked economy command; throws std::runtime_error when it cannot do what it says.
void RunEconomyCommand(const Command& command, engine::Engine& engine);

}  // namespace frontend::scenario
