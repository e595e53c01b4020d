#pragma once
// Paying coins from a level into the player's profile.
#include <cstdint>
#include <string_view>

// Adds `amount` (negative takes away) to the profile's coins, which stop at the ends of their range and
// never go below 0, and saves. Without a profile manager nothing is paid and a warning names `payer`.
bool AddCoinsToProfile(std::int64_t amount, std::string_view payer);
