#pragma once
// The HUD label with the health left in all of the player's home bases together, refreshed whenever a
// base takes damage.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/defence/agents/HealthChangeInfo.h"

namespace TowerDefense::UI::HUD {

class PlayerBaseHealth : public engine::Component {
public:
    engine::Ref<engine::Text> display;

protected:
    void FirstActivation() override;
    void DestructionStep() override;

private:
    void OnBaseDamaged(Core::Health::HealthChangeInfo info);
    void UpdateDisplay();

    static const engine::reflect::Register<PlayerBaseHealth> s_registration;
};

}  // namespace TowerDefense::UI::HUD
