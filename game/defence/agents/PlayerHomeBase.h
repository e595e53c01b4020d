#pragma once
// A base of the player on the last node of an enemy route. Attackers that stand inside its trigger volume
// make it show its charge effect; damage shows its attack effect. When it falls, its died event tells
// the level manager; the object itself stays.
#include <vector>

#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleEffect.h"
#include "game/defence/agents/DamageableBehaviour.h"
#include "game/defence/agents/RandomAudioSource.h"

namespace TowerDefense::Agents {
class Agent;
}

namespace TowerDefense::Level {

class PlayerHomeBase : public Core::Health::DamageableBehaviour {
public:
    engine::Ref<engine::ParticleEffect> chargePfx;
    engine::Ref<ActionGameFramework::Audio::RandomAudioSource> chargeSound;
    engine::Ref<engine::ParticleEffect> attackPfx;
    engine::Ref<ActionGameFramework::Audio::RandomAudioSource> attackSound;

    int agentsInside() const { return static_cast<int>(m_CurrentAgentsInside.size()); }

protected:
    void FirstActivation() override;
    void DestructionStep() override;
    void TriggerEnterStep(engine::Collider& other) override;
    void TriggerExitStep(engine::Collider& other) override;
    virtual void OnDamaged(Core::Health::HealthChangeInfo info);

private:
    void OnAgentRemoved(Core::Health::DamageableBehaviour* agent);
    void RemoveTarget(Agents::Agent* agent);

    std::vector<engine::Ref<Agents::Agent>> m_CurrentAgentsInside;
    static const engine::reflect::Register<PlayerHomeBase> s_registration;
};

}  // namespace TowerDefense::Level
