#pragma once
// The dragon rarities as stored under "Royality": 0 "Common", 1 "Rare", 2 "Legendry" (spelled so).
#include <optional>
#include <string_view>

namespace economy {

// Exact, case-sensitive; any other text has no rarity.
inline std::optional<int> RarityOf(std::string_view rule) {
    if (rule == "Common") return 0;
    if (rule == "Rare") return 1;
    if (rule == "Legendry") return 2;
    return std::nullopt;
}

}  // namespace economy
