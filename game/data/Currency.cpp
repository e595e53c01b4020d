/*
 * Keeps a balance within 32 bits: adding and purchasing both hand a signed 64-bit difference to
 * one routine, which stores the result before it tells listeners.
 */
#include "game/data/Currency.h"

#include "game/data/Int32Range.h"

namespace Core::Economy {

Currency::Currency(std::int32_t startingCurrency) {
    ChangeCurrency(startingCurrency);
}

void Currency::AddCurrency(std::int32_t increment) {
    ChangeCurrency(increment);
}

bool Currency::TryPurchase(std::int32_t cost) {
    if (!CanAfford(cost)) return false;
    // Negated in 64 bits: the lowest 32-bit cost has no 32-bit negation.
    ChangeCurrency(-static_cast<std::int64_t>(cost));
    return true;
}

void Currency::ChangeCurrency(std::int64_t increment) {
    if (increment == 0) return;
    // The sum is formed in 64 bits, so 2147483647 + 1 is exact before it is held at 2147483647.
    m_CurrentCurrency = Core::Data::SaturateToInt32(m_CurrentCurrency + increment);
    if (currencyChanged.HasHandlers()) currencyChanged.Raise();
}

}  // namespace Core::Economy
