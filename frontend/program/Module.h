#pragma once
// The program's parts that live in modules beside it (the game, the window), each loaded on first use and
// reached through the table of functions that its one exported entry point returns.
#include <ostream>

namespace frontend::module {

// Loads the module `fileName` from the program's folder and returns what its `entryPoint` returns;
// nullptr when it cannot be loaded, the reason (with the module's file) written to `err`. `what` names
// the module's parts in that message ("the game"). With `shareSymbols`, modules loaded later resolve
// their symbols against this one.
const void* LoadParts(const char* fileName, const char* entryPoint, const char* what, bool shareSymbols,
                      std::ostream& err);

}  // namespace frontend::module
