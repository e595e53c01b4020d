#pragma once
// Paying from a level into the player's profile: the story level the active scene plays, and coins.
#include <cstdint>
#include <string_view>

namespace Core::Game {
struct LevelItem;
}

// The story level of the active scene, or nullptr with a warning that says why (no profile manager, or a
// scene that is not in the story list) and that `nothingDone` ("no reward to give") follows.
const Core::Game::LevelItem* ListedLevelForPayout(std::string_view nothingDone);

// Adds `amount` (negative takes away) to the profile's coins, which stop at the ends of their range and
// never go below 0, and saves. Without a profile manager nothing is paid and a warning names `payer`.
bool AddCoinsToProfile(std::int64_t amount, std::string_view payer);
