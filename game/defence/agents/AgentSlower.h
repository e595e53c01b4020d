#pragma once
// Slows its agent while slowing sources hold it: the strongest slow present sets the navigation speed
// (slows do not multiply), and a pooled effect shows on the agent. When the last source lets go, or the
// agent leaves play, the speed comes back, the effect goes back to its pool and this component goes.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/object/Ref.h"
#include "game/defence/agents/AgentEffect.h"

namespace Core::Health {
class DamageableBehaviour;
}

namespace TowerDefense::Agents {

class AgentSlower : public AgentEffect {
public:
    // One source's slow: `slowFactor` 0.5 means half speed. The effect (when given and none shows yet)
    // is placed at `position` on the agent, its scale multiplied by `scale`.
    void Initialize(float slowFactor, engine::SceneObject* slowfxPrefab, const glm::vec3& position,
                    float scale);
    // One source with this factor lets go.
    void RemoveSlow(float slowFactor);

    const std::vector<float>& currentEffects() const { return m_CurrentEffects; }
    engine::SceneObject* slowFx() const { return m_SlowFx.get(); }

private:
    void OnRemoved(Core::Health::DamageableBehaviour* agent);
    void ResetAgent();

    engine::Ref<engine::SceneObject> m_SlowFx;
    std::vector<float> m_CurrentEffects;
    static const engine::reflect::Register<AgentSlower> s_registration;
};

}  // namespace TowerDefense::Agents
