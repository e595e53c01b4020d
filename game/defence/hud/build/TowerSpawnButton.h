#pragma once
// The sidebar button of one buildable tower: its price and icon, usable only while the level currency can
// pay for the tower (its currency icon tinted to match). A click asks to build the tower; dragging out of
// the button asks to build it by dragging.
#include "engine/base/Color.h"
#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "game/defence/hud/build/LevelCurrency.h"

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerSpawnButton : public engine::Component, public engine::PointerHandler {
public:
    // The price.
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Image> towerIcon;
    engine::Ref<engine::Button> buyButton;
    // Tinted by whether the tower can be paid for.
    engine::Ref<engine::Image> energyIcon;
    engine::Color energyDefaultColor = engine::Color::White();
    engine::Color energyInvalidColor = engine::Color::White();

    engine::Event<Towers::Tower*> buttonTapped;
    engine::Event<Towers::Tower*> draggedOff;

    Towers::Tower* tower() const { return m_Tower.get(); }

    void InitializeButton(Towers::Tower& tower);
    // Follows the currency: interactable and tinted by affordability, changed only when that changes.
    void UpdateButton();
    // Bound to the buy button's click.
    void OnClick();

    std::uint32_t pointerEvents() const override { return engine::kPointerDrag; }
    // Every drag movement outside the button's own rectangle.
    void OnDrag(const engine::PointerEvent& event) override;

protected:
    void CreationStep() override;
    void DestructionStep() override;

private:
    engine::Ref<Towers::Tower> m_Tower;
    LevelCurrency m_Currency;
    engine::Ref<engine::ScreenRect> m_RectTransform;
    static const engine::reflect::Register<TowerSpawnButton> s_registration;
};

}  // namespace TowerDefense::UI::HUD
