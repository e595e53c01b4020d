/*
 * Gives each agent entering the targetter's range a slow and takes it back when the agent leaves
 * or the field is destroyed. m_Slowed records whom this field has slowed, and each entry goes with
 * a subscription to that agent's removed event. That event is needed because the targetter raises
 * no exit for an agent removed from play.
 */
#include "game/defence/towers/SlowAffector.h"

#include <algorithm>

#include "engine/audio/SoundPlayer.h"
#include "engine/render/ParticleEffect.h"
#include "game/defence/agents/Agent.h"
#include "game/defence/agents/AgentSlower.h"
#include "game/defence/towers/Targetter.h"

namespace TowerDefense::Affectors {

using Agents::Agent;
using Agents::AgentSlower;

const engine::reflect::Register<SlowAffector> SlowAffector::s_registration =
    engine::reflect::Register<SlowAffector>("TowerDefense::Affectors::SlowAffector")
        .Base<PassiveAffector>()
        .Field("slowFactor", &SlowAffector::slowFactor)
        .Field("slowFactorFormat", &SlowAffector::slowFactorFormat)
        .Field("enterParticleSystem", &SlowAffector::enterParticleSystem)
        .Field("slowFxPrefab", &SlowAffector::slowFxPrefab)
        .Field("audioSource", &SlowAffector::audioSource);

namespace {
// The agent's slower that is still in use: one whose last slow has gone is on its way out.
AgentSlower* LiveSlower(const Agent& agent) {
    // A slower without effects is passed over, so an agent slowed again just after its release
    // gets a new component rather than one about to go.
    for (AgentSlower* slower : agent.sceneObject().GetComponents<AgentSlower>())
        if (!slower->currentEffects().empty()) return slower;
    return nullptr;
}
}  // namespace

void SlowAffector::CreationStep() {
    PassiveAffector::CreationStep();
    if (!towerTargetter) return;
    towerTargetter->targetEntersRange.Add(this, &SlowAffector::OnTargetEntersRange);
    towerTargetter->targetExitsRange.Add(this, &SlowAffector::OnTargetExitsRange);
}

void SlowAffector::DestructionStep() {
    PassiveAffector::DestructionStep();
    if (towerTargetter) {
        towerTargetter->targetEntersRange.Remove(this, &SlowAffector::OnTargetEntersRange);
        towerTargetter->targetExitsRange.Remove(this, &SlowAffector::OnTargetExitsRange);
    }
    // The field goes with agents still in it: they get their speed back.
    const std::vector<engine::Ref<Agent>> slowed = std::move(m_Slowed);
    for (const engine::Ref<Agent>& entry : slowed) {
        // An agent destroyed meanwhile reads as null and has nothing left to restore.
        if (Agent* agent = entry.get()) {
            agent->removed.Remove(this, &SlowAffector::OnSlowedAgentRemoved);
            ReleaseSlow(*agent);
        }
    }
}

void SlowAffector::OnTargetEntersRange(ActionGameFramework::Health::Targetable* target) {
    // Targets that are not agents have no speed to change here and are ignored, on entry and on
    // exit alike.
    auto* agent = dynamic_cast<Agent*>(target);
    if (!agent) return;
    AgentSlower* slower = LiveSlower(*agent);
    // A slower already in use is shared, so overlapping fields add their slows to one component.
    if (!slower) slower = &agent->sceneObject().AddComponent<AgentSlower>();
    slower->Initialize(slowFactor, slowFxPrefab.get(), agent->appliedEffectOffset, agent->appliedEffectScale);
    m_Slowed.emplace_back(agent);
    agent->removed.Add(this, &SlowAffector::OnSlowedAgentRemoved);
    if (enterParticleSystem) enterParticleSystem->Play();
    if (audioSource) audioSource->Play();
}

void SlowAffector::OnTargetExitsRange(ActionGameFramework::Health::Targetable* target) {
    auto* agent = dynamic_cast<Agent*>(target);
    if (!agent) return;
    const auto found = std::find(m_Slowed.begin(), m_Slowed.end(), agent);
    // Only an agent this field has slowed is released; otherwise an exit could take away a slow
    // given by another field with the same factor.
    if (found == m_Slowed.end()) return;
    m_Slowed.erase(found);
    agent->removed.Remove(this, &SlowAffector::OnSlowedAgentRemoved);
    ReleaseSlow(*agent);
}

void SlowAffector::OnSlowedAgentRemoved(Core::Health::DamageableBehaviour* agent) {
    // Its slower restores it on its own; this field only forgets it.
    agent->removed.Remove(this, &SlowAffector::OnSlowedAgentRemoved);
    const auto found =
        std::find_if(m_Slowed.begin(), m_Slowed.end(), [agent](const engine::Ref<Agent>& entry) {
            // The event hands over the base type, so the entry is converted to it before
            // comparing. An entry whose agent is gone gives null and never matches.
            return static_cast<const Core::Health::DamageableBehaviour*>(entry.get()) == agent;
        });
    if (found != m_Slowed.end()) m_Slowed.erase(found);
}

// The slow is named by its factor, so slowFactor must keep its value while agents are inside, or
// the release would ask for a different slow than the one given.
void SlowAffector::ReleaseSlow(Agent& agent) {
    if (AgentSlower* slower = LiveSlower(agent)) slower->RemoveSlow(slowFactor);
}

}  // namespace TowerDefense::Affectors
