#pragma once
// A slowing field: every enemy agent that enters its targetter's range is slowed to `slowFactor` of its
// speed (through the agent's AgentSlower, where the strongest of several slows counts) and regains its
// speed when it leaves. When the field itself goes (the tower is sold, upgraded or destroyed), the agents
// still inside are let go as if they had walked out.
//
// `slowFactorFormat` is for the HUD: "{0}" stands for the factor.
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "game/defence/towers/PassiveAffector.h"

namespace engine {
class ParticleEffect;
class SoundPlayer;
}  // namespace engine
namespace Core::Health {
class DamageableBehaviour;
}
namespace ActionGameFramework::Health {
class Targetable;
}
namespace TowerDefense::Agents {
class Agent;
}

namespace TowerDefense::Affectors {

class SlowAffector : public PassiveAffector {
public:
    // Speed multiplier in range (0.5 = half speed).
    float slowFactor = 0.5f;
    std::string slowFactorFormat = "<b>Slow Factor:</b> {0}";
    engine::Ref<engine::ParticleEffect> enterParticleSystem;  // [opt] played when an agent is slowed
    engine::Ref<engine::SceneObject> slowFxPrefab;            // [opt] shown on slowed agents
    engine::Ref<engine::SoundPlayer> audioSource;             // [opt] played when an agent is slowed

protected:
    void CreationStep() override;
    void DestructionStep() override;

private:
    void OnTargetEntersRange(ActionGameFramework::Health::Targetable* target);
    void OnTargetExitsRange(ActionGameFramework::Health::Targetable* target);
    void OnSlowedAgentRemoved(Core::Health::DamageableBehaviour* agent);
    void ReleaseSlow(Agents::Agent& agent);

    // The agents this field slows now, one entry per slow given.
    std::vector<engine::Ref<Agents::Agent>> m_Slowed;
    static const engine::reflect::Register<SlowAffector> s_registration;
};

}  // namespace TowerDefense::Affectors
