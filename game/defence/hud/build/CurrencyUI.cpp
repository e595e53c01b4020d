/*
 * Writes the level currency to a label once on activation and again at each currencyChanged.
 */
#include "game/defence/hud/build/CurrencyUI.h"

#include <string>

#include "engine/base/Log.h"

namespace TowerDefense::UI::HUD {

const engine::reflect::Register<CurrencyUI> CurrencyUI::s_registration =
    engine::reflect::Register<CurrencyUI>("TowerDefense::UI::HUD::CurrencyUI")
        .Field("display", &CurrencyUI::display);

void CurrencyUI::FirstActivation() {
    engine::Component::FirstActivation();
    if (!m_Currency.Take()) {
        engine::log::Error("[UI] No level manager to get currency from");
        return;
    }
    // The event reports only later changes, so the starting amount is written here.
    UpdateDisplay();
    m_Currency->currencyChanged.Add(this, &CurrencyUI::UpdateDisplay);
}

void CurrencyUI::DestructionStep() {
    engine::Component::DestructionStep();
    // Reads as false once the level manager is gone, and the event with it, so a label that
    // outlives it skips this.
    if (m_Currency) m_Currency->currencyChanged.Remove(this, &CurrencyUI::UpdateDisplay);
}

void CurrencyUI::UpdateDisplay() {
    if (m_Currency && display) display->text = std::to_string(m_Currency->currentCurrency());
}

}  // namespace TowerDefense::UI::HUD
