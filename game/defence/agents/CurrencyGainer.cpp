/*
 * Pays a fixed amount into a currency whenever a repeating timer elapses. Initialize binds the
 * currency and sets the rate, which creates or retimes the timer; Tick advances it, and its
 * callback runs ConstantGain. Until a rate has been set there is no timer and Tick does nothing.
 * The currency is held by plain pointer, so it must outlive the ticking.
 */
#include "game/defence/agents/CurrencyGainer.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/base/EventJournal.h"

namespace TowerDefense::Economy {

void CurrencyGainer::Initialize(Core::Economy::Currency& currencyController) {
    m_Currency = &currencyController;
    UpdateGainRate(constantCurrencyGainRate);
}

void CurrencyGainer::Initialize(Core::Economy::Currency& currencyController, std::int32_t gainAddition,
                                float gainRate) {
    constantCurrencyAddition = gainAddition;
    constantCurrencyGainRate = gainRate;
    m_Currency = &currencyController;
    UpdateGainRate(gainRate);
}

void CurrencyGainer::Tick(float deltaTime) {
    if (m_GainTimer) m_GainTimer->Tick(deltaTime);
}

void CurrencyGainer::UpdateGainRate(float currencyGainRate) {
    constantCurrencyGainRate = currencyGainRate;
    if (currencyGainRate < 0) {
        throw std::out_of_range("currencyGainRate must not be negative");
    }
    // The period is the inverse of the rate: 4 gains per second give 0.25 seconds. A rate of 0
    // takes the infinite period instead of dividing by zero.
    const float period =
        currencyGainRate == 0 ? std::numeric_limits<float>::infinity() : 1.0f / currencyGainRate;
    // An existing timer is only retimed and keeps its callback. That callback captures this, which
    // stays valid because the object can be neither copied nor moved and owns the timer.
    if (m_GainTimer) {
        m_GainTimer->SetTime(period);
    } else {
        m_GainTimer = std::make_unique<Core::Utilities::RepeatingTimer>(period, [this] { ConstantGain(); });
    }
}

void CurrencyGainer::ConstantGain() {
    if (!m_Currency) return;
    // Read before the addition so that the event can carry both amounts; the new one is read back
    // from the currency rather than computed here.
    const std::int32_t previous = m_Currency->currentCurrency();
    m_Currency->AddCurrency(constantCurrencyAddition);
    if (engine::events::Recording())
        engine::events::Note("currencyChanged",
                             {std::to_string(previous), std::to_string(m_Currency->currentCurrency())});
    if (currencyChanged.HasHandlers()) {
        currencyChanged.Raise(CurrencyChangeInfo(previous, m_Currency->currentCurrency()));
    }
}

namespace {
const auto registration = engine::reflect::Register<CurrencyGainer>("TowerDefense::Economy::CurrencyGainer")
                              .Field("constantCurrencyAddition", &CurrencyGainer::constantCurrencyAddition)
                              .Field("constantCurrencyGainRate", &CurrencyGainer::constantCurrencyGainRate);
}  // namespace

}  // namespace TowerDefense::Economy
