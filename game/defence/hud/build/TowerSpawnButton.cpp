/*
 * Binds a button to one tower and to the level currency. InitializeButton stores the tower, fills
 * in price and icon, and subscribes UpdateButton to currency changes; from then on UpdateButton
 * keeps the button usable or not. Clicks and drags only raise events carrying the tower, and
 * acting on them is left to the subscribers.
 */
#include "game/defence/hud/build/TowerSpawnButton.h"

#include <string>

#include "engine/base/Log.h"
#include "game/defence/towers/Tower.h"

namespace TowerDefense::UI::HUD {

const engine::reflect::Register<TowerSpawnButton> TowerSpawnButton::s_registration =
    engine::reflect::Register<TowerSpawnButton>("TowerDefense::UI::HUD::TowerSpawnButton")
        .Field("buttonText", &TowerSpawnButton::buttonText)
        .Field("towerIcon", &TowerSpawnButton::towerIcon)
        .Field("buyButton", &TowerSpawnButton::buyButton)
        .Field("energyIcon", &TowerSpawnButton::energyIcon)
        .Field("energyDefaultColor", &TowerSpawnButton::energyDefaultColor)
        .Field("energyInvalidColor", &TowerSpawnButton::energyInvalidColor)
        .Operation("OnClick", &TowerSpawnButton::OnClick);

void TowerSpawnButton::CreationStep() {
    engine::Component::CreationStep();
    // Kept for OnDrag, which raises nothing without a rectangle to test against.
    m_RectTransform = sceneObject().GetComponent<engine::ScreenRect>();
}

void TowerSpawnButton::DestructionStep() {
    engine::Component::DestructionStep();
    if (m_Currency) m_Currency->currencyChanged.Remove(this, &TowerSpawnButton::UpdateButton);
}

void TowerSpawnButton::InitializeButton(Towers::Tower& tower) {
    // Stored before the call to UpdateButton below, which returns early without a tower.
    m_Tower = &tower;
    if (tower.levelCount() > 0 && tower.levels.front()) {
        const Towers::TowerLevel& first = *tower.levels.front();
        if (buttonText) buttonText->text = std::to_string(first.cost());
        if (towerIcon && first.levelData) towerIcon->picture = first.levelData->icon;
    } else {
        engine::log::Warning("[Tower Spawn Button] No level data for tower");
    }
    if (m_Currency.Take()) {
        m_Currency->currencyChanged.Add(this, &TowerSpawnButton::UpdateButton);
    } else {
        engine::log::Warning("[Tower Spawn Button] No level manager to get currency object");
    }
    // Settles the button for the amount held now, since the event reports only later changes.
    UpdateButton();
}

void TowerSpawnButton::UpdateButton() {
    if (!m_Currency || !m_Tower || !buyButton) return;
    const bool affordable = m_Currency->CanAfford(m_Tower->purchaseCost());
    // The button's own flag serves as the memory of the last result. At a cost of 10, going from 8
    // to 12 turns it on, and going on to 15 returns here.
    if (affordable == buyButton->interactable) return;
    buyButton->interactable = affordable;
    if (energyIcon) energyIcon->color = affordable ? energyDefaultColor : energyInvalidColor;
}

void TowerSpawnButton::OnClick() {
    // The reference may have become empty, so handlers have to accept null; BuildSidebar ignores
    // it.
    if (buttonTapped.HasHandlers()) buttonTapped.Raise(m_Tower.get());
}

void TowerSpawnButton::OnDrag(const engine::PointerEvent& event) {
    // Nothing here remembers that the pointer has left, so one drag can raise the event many times
    // and handlers have to cope with repeats.
    if (!m_RectTransform || m_RectTransform->screenRect().Contains(event.position)) return;
    if (draggedOff.HasHandlers()) draggedOff.Raise(m_Tower.get());
}

}  // namespace TowerDefense::UI::HUD
