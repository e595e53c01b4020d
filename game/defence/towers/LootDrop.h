#pragma once
// Money an enemy pays when the player's side kills it: on the death of the health record on its object,
// `lootDropped` goes to the level currency, provided the killing side may harm the enemy. Deaths from no
// side (Kill) and removals without a death (reaching a home base) pay nothing.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/HealthChangeInfo.h"

namespace Core::Health {
class DamageableBehaviour;
}

namespace TowerDefense::Economy {

class LootDrop : public engine::Component {
public:
    int lootDropped = 1;

    virtual void OnDeath(Core::Health::HealthChangeInfo info);

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    engine::Ref<Core::Health::DamageableBehaviour> m_DamageableBehaviour;
    static const engine::reflect::Register<LootDrop> s_registration;
};

}  // namespace TowerDefense::Economy
