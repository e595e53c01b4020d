#pragma once
// Makes an agent attack the home base at the end of its route: it charges for a moment, hurts the base
// with the agent's damager and leaves play. An agent that dies while charging does not attack.
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Timer.h"
#include "game/defence/agents/DamageableBehaviour.h"

namespace TowerDefense::Nodes {
class Node;
}

namespace TowerDefense::Agents {

class Agent;

class HomeBaseAttacker : public engine::Component {
public:
    float homeBaseAttackChargeTime = 0.5f;  // seconds from arrival to the attack

    Agent* agent() const { return m_Agent.get(); }
    bool isCharging() const { return m_IsChargingHomeBaseAttack; }

protected:
    void CreationStep() override;
    void FrameStep() override;
    void DestructionStep() override;
    void AttackHomeBase();

private:
    void OnDestinationReached(Nodes::Node* node);
    void OnDied(Core::Health::DamageableBehaviour* agent);

    engine::Ref<Agent> m_Agent;
    std::unique_ptr<Core::Utilities::Timer> m_HomeBaseAttackTimer;
    bool m_IsChargingHomeBaseAttack = false;
    engine::Ref<Core::Health::DamageableBehaviour> m_FinalDestinationDamageableBehaviour;
    static const engine::reflect::Register<HomeBaseAttacker> s_registration;
};

}  // namespace TowerDefense::Agents
