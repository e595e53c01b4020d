/*
 * The agent's arrival at its destination starts a timer, FrameStep ticks it, and its callback
 * AttackHomeBase deals the damage and removes the agent. m_IsChargingHomeBaseAttack gates the
 * ticking: arrival sets it, and the attack or the agent's death clears it.
 */
#include "game/defence/agents/HomeBaseAttacker.h"

#include "engine/loop/Time.h"
#include "game/defence/agents/Agent.h"
#include "game/defence/agents/Damager.h"
#include "game/defence/agents/Node.h"

namespace TowerDefense::Agents {

const engine::reflect::Register<HomeBaseAttacker> HomeBaseAttacker::s_registration =
    engine::reflect::Register<HomeBaseAttacker>("TowerDefense::Agents::HomeBaseAttacker")
        .Field("homeBaseAttackChargeTime", &HomeBaseAttacker::homeBaseAttackChargeTime)
        .Field("m_IsChargingHomeBaseAttack", &HomeBaseAttacker::m_IsChargingHomeBaseAttack);

void HomeBaseAttacker::CreationStep() {
    m_Agent = sceneObject().GetComponent<Agent>();
    if (!m_Agent) return;
    m_Agent->destinationReached.Add(this, &HomeBaseAttacker::OnDestinationReached);
    m_Agent->died.Add(this, &HomeBaseAttacker::OnDied);
}

void HomeBaseAttacker::DestructionStep() {
    if (!m_Agent) return;
    m_Agent->destinationReached.Remove(this, &HomeBaseAttacker::OnDestinationReached);
    m_Agent->died.Remove(this, &HomeBaseAttacker::OnDied);
}

void HomeBaseAttacker::OnDestinationReached(Nodes::Node* node) {
    // A null node, or one without a health component, leaves this empty; the charge still runs and
    // the agent still leaves play, but nothing is hurt.
    m_FinalDestinationDamageableBehaviour =
        node ? node->sceneObject().GetComponent<Core::Health::DamageableBehaviour>() : nullptr;
    // The first arrival builds the timer and later ones reset it, so one timer serves repeated
    // arrivals.
    if (m_HomeBaseAttackTimer) {
        m_HomeBaseAttackTimer->Reset();
    } else {
        m_HomeBaseAttackTimer =
            std::make_unique<Core::Utilities::Timer>(homeBaseAttackChargeTime, [this] { AttackHomeBase(); });
    }
    m_IsChargingHomeBaseAttack = true;
}

void HomeBaseAttacker::FrameStep() {
    // Relies on OnDestinationReached having made the timer before it sets the flag.
    if (m_IsChargingHomeBaseAttack) m_HomeBaseAttackTimer->Tick(engine::Time::Now().deltaTime());
}

void HomeBaseAttacker::AttackHomeBase() {
    // Cleared first so that later frames do not tick the finished timer.
    m_IsChargingHomeBaseAttack = false;
    auto* damager = sceneObject().GetComponent<ActionGameFramework::Health::Damager>();
    if (damager && m_FinalDestinationDamageableBehaviour)
        m_FinalDestinationDamageableBehaviour->TakeDamage(damager->damage, transform().position(),
                                                          m_Agent->configuration.alignmentProvider());
    // Remove rather than Kill: the agent leaves without counting as a death, after its damage and
    // side have been used.
    m_Agent->Remove();
}

void HomeBaseAttacker::OnDied(Core::Health::DamageableBehaviour*) {
    // An agent killed 0.3 s into a 0.5 s charge therefore deals no damage.
    m_IsChargingHomeBaseAttack = false;
}

}  // namespace TowerDefense::Agents
