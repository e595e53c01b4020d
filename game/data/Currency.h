#pragma once
// The in-level money of one level scene: a 32-bit balance with a notification after every change. Each
// level manager owns one for the length of its level; it is never saved.
#include <cstdint>

#include "engine/event/Event.h"

namespace Core::Economy {

class Currency {
public:
    // The balance starts at `startingCurrency`; nothing is raised, since nobody can listen yet.
    explicit Currency(std::int32_t startingCurrency = 0);

    std::int32_t currentCurrency() const { return m_CurrentCurrency; }

    // Adds `increment` (negative lowers the balance, which may go below 0).
    void AddCurrency(std::int32_t increment);
    // Deducts `cost` and returns true when it is affordable; otherwise changes nothing and returns false.
    bool TryPurchase(std::int32_t cost);
    // True when the balance is at least `cost`.
    bool CanAfford(std::int32_t cost) const { return m_CurrentCurrency >= cost; }

    // Raised after every non-zero change, once the new balance is stored.
    engine::Event<> currencyChanged;

protected:
    // Every change goes through here: 0 changes nothing and raises nothing. The sum stops at the ends of
    // the 32-bit range rather than wrapping round to the other sign.
    void ChangeCurrency(std::int64_t increment);

private:
    std::int32_t m_CurrentCurrency = 0;
};

}  // namespace Core::Economy
