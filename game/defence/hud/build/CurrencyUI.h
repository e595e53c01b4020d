#pragma once
// The HUD label with the level currency left, a plain number kept up to date with every change.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/defence/hud/build/LevelCurrency.h"

namespace TowerDefense::UI::HUD {

class CurrencyUI : public engine::Component {
public:
    engine::Ref<engine::Text> display;

protected:
    void FirstActivation() override;
    void DestructionStep() override;

private:
    void UpdateDisplay();

    LevelCurrency m_Currency;
    static const engine::reflect::Register<CurrencyUI> s_registration;
};

}  // namespace TowerDefense::UI::HUD
