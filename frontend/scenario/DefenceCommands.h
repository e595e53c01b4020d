#pragma once
// Script commands of the defence levels:
//   build TEMPLATE NAME X Y Z   buys the tower of template TEMPLATE with the level's currency, as the build
//                               sidebar does, and places it as NAME at X Y Z (standing on no placement
//                               area); fails when there is no defence level, the template has no tower, or
//                               the level cannot pay for it
//   expect currency N           the defence level's currency holds N
namespace engine {
class Engine;
namespace content {
class ContentFolder;
}
}  // namespace engine

namespace frontend::scenario {

struct Command;

// Runs a checked defence command or expectation; throws CommandFailure when it does not hold.
void RunDefenceCommand(const Command& command, engine::content::ContentFolder& content);

}  // namespace frontend::scenario
