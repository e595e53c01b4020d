#pragma once
// Passive income of a level currency: every 1 / rate seconds of ticked time it adds a fixed amount and
// says so through currencyChanged. The owner ticks it with the frame time.
#include <cstdint>
#include <memory>

#include "engine/event/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Timer.h"
#include "game/data/Currency.h"
#include "game/data/CurrencyChangeInfo.h"

namespace TowerDefense::Economy {

class CurrencyGainer {
public:
    std::int32_t constantCurrencyAddition = 1;
    // Gains per second; 0 means no income.
    float constantCurrencyGainRate = 1;
    engine::Event<CurrencyChangeInfo> currencyChanged;

    CurrencyGainer() = default;
    CurrencyGainer(const CurrencyGainer&) = delete;
    CurrencyGainer& operator=(const CurrencyGainer&) = delete;

    Core::Economy::Currency* currency() const { return m_Currency; }

    void Initialize(Core::Economy::Currency& currencyController);
    void Initialize(Core::Economy::Currency& currencyController, std::int32_t gainAddition, float gainRate);
    void Tick(float deltaTime);
    // A negative rate is stored but raises std::out_of_range naming "currencyGainRate"; the timer keeps
    // its old period.
    void UpdateGainRate(float currencyGainRate);

protected:
    void ConstantGain();

private:
    Core::Economy::Currency* m_Currency = nullptr;
    std::unique_ptr<Core::Utilities::RepeatingTimer> m_GainTimer;
};

}  // namespace TowerDefense::Economy
