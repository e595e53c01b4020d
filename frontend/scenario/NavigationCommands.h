#pragma once
// Script commands for navigation agents and the health model:
//   navigate PATH X Y Z              the agent on PATH heads for X Y Z (fails when it cannot: off the mesh,
//                                    or nothing of the mesh near the point)
//   expect path PATH complete|partial|invalid   the agent's path, once planned, has that status
//   expect near PATH X Y Z RADIUS    the object is within RADIUS of X Y Z
//   expect health PATH VALUE         the health owner on PATH has VALUE health (single precision)
namespace engine {
class Engine;
}

namespace frontend::scenario {

struct Command;

// Checks the words of a navigation command; throws std::invalid_argument naming what is wrong.
void CheckNavigationCommand(Command& command);
// Runs a checked navigation command or expectation; throws CommandFailure when it does not hold.
void RunNavigationCommand(const Command& command, engine::Engine& engine);

}  // namespace frontend::scenario
