/*
 * Drives a home base's effects from two sources: its own damage event and the attackers inside its
 * trigger. Each entering attacker's agent is listed and also watched through its removed event,
 * because an agent taken out of play inside the volume need not cause a trigger exit. Both ways
 * out lead to RemoveTarget, which ends the charge effect once the list is empty.
 */
#include "game/defence/agents/PlayerHomeBase.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "game/defence/agents/Agent.h"
#include "game/defence/agents/HomeBaseAttacker.h"

namespace TowerDefense::Level {

const engine::reflect::Register<PlayerHomeBase> PlayerHomeBase::s_registration =
    engine::reflect::Register<PlayerHomeBase>("TowerDefense::Level::PlayerHomeBase")
        .Base<Core::Health::DamageableBehaviour>()
        .Field("chargePfx", &PlayerHomeBase::chargePfx)
        .Field("chargeSound", &PlayerHomeBase::chargeSound)
        .Field("attackPfx", &PlayerHomeBase::attackPfx)
        .Field("attackSound", &PlayerHomeBase::attackSound);

void PlayerHomeBase::FirstActivation() {
    configuration.damaged.Add(this, &PlayerHomeBase::OnDamaged);
}

void PlayerHomeBase::DestructionStep() {
    DamageableBehaviour::DestructionStep();
    configuration.damaged.Remove(this, &PlayerHomeBase::OnDamaged);
    // Listed agents can outlive the base, so its handler is taken off them; references that have
    // become empty are skipped.
    for (const auto& agent : m_CurrentAgentsInside)
        if (agent) agent->removed.Remove(this, &PlayerHomeBase::OnAgentRemoved);
}

void PlayerHomeBase::OnDamaged(Core::Health::HealthChangeInfo) {
    if (attackPfx) attackPfx->Play();
    if (attackSound) attackSound->PlayRandomClip();
}

void PlayerHomeBase::TriggerEnterStep(engine::Collider& other) {
    auto* attacker = other.sceneObject().GetComponent<Agents::HomeBaseAttacker>();
    if (!attacker || !attacker->agent()) return;
    // No earlier entry is looked for: an enter adds one entry and RemoveTarget erases at most one.
    m_CurrentAgentsInside.emplace_back(attacker->agent());
    attacker->agent()->removed.Add(this, &PlayerHomeBase::OnAgentRemoved);
    if (chargePfx) chargePfx->Play();
    if (chargeSound) chargeSound->PlayRandomClip();
}

void PlayerHomeBase::TriggerExitStep(engine::Collider& other) {
    if (auto* attacker = other.sceneObject().GetComponent<Agents::HomeBaseAttacker>())
        RemoveTarget(attacker->agent());
}

void PlayerHomeBase::OnAgentRemoved(Core::Health::DamageableBehaviour* agent) {
    // Agents are pooled and the same object can return in a later spawn, hence the handler is
    // removed once it has fired.
    agent->removed.Remove(this, &PlayerHomeBase::OnAgentRemoved);
    // The cast gives null for a damageable that is not an Agent, and RemoveTarget ignores null.
    RemoveTarget(dynamic_cast<Agents::Agent*>(agent));
}

void PlayerHomeBase::RemoveTarget(Agents::Agent* agent) {
    if (!agent) return;
    const auto found =
        std::find_if(m_CurrentAgentsInside.begin(), m_CurrentAgentsInside.end(),
                     [agent](const engine::Ref<Agents::Agent>& each) { return each.get() == agent; });
    if (found != m_CurrentAgentsInside.end()) m_CurrentAgentsInside.erase(found);
    // With two attackers inside, the first to go leaves one entry and the charge plays on; the
    // second empties the list and ends it.
    if (!m_CurrentAgentsInside.empty() || !chargePfx) return;
    // Our effects keep the particles they sent out until cleared: the charge is over, so are its sparks.
    chargePfx->Stop();
    chargePfx->Clear();
}

}  // namespace TowerDefense::Level
