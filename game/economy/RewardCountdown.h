#pragma once
// The daily reward buttons' countdown text, "REWARD IN HH:MM:SS".
#include <cstdint>
#include <string>

namespace economy {

// Writes the countdown for a positive span of whole seconds (days dropped) into `label`, in place: a label
// that already holds such a text keeps its storage, so a steady countdown allocates nothing.
void WriteRewardCountdown(std::int64_t seconds, std::string& label);

}  // namespace economy
