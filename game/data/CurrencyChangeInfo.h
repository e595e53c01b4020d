#pragma once
// One change of a currency balance: before, after, and the difference with and without its sign.
#include <cstdint>
#include <cstdlib>

#include "game/data/Int32Range.h"

namespace TowerDefense::Economy {

struct CurrencyChangeInfo {
    // Differences that do not fit 32 bits stop at the ends of the range.
    CurrencyChangeInfo(std::int32_t previous, std::int32_t current)
        : previousCurrency(previous),
          currentCurrency(current),
          difference(Core::Data::SaturateToInt32(std::int64_t{current} - previous)),
          absoluteDifference(Core::Data::SaturateToInt32(std::llabs(std::int64_t{current} - previous))) {}

    const std::int32_t previousCurrency;
    const std::int32_t currentCurrency;
    const std::int32_t difference;
    const std::int32_t absoluteDifference;
};

}  // namespace TowerDefense::Economy
