#pragma once
// The profile expectations of scripts, read from the running profile manager: `expect profile
// coins|gems|spins N`, `expect stars ID N` (the stored best stars of a level) and `expect volume
// master|sfx|music V` (the stored volume, compared at single precision).
#include <optional>
#include <string>

#include "frontend/scenario/Script.h"

namespace frontend::scenario {

// The failure message, or nothing when the expectation holds.
std::optional<std::string> CheckProfile(const Command& command);

}  // namespace frontend::scenario
