/*
 * Holds one entry per slowing source and sets the agent's navigation speed from the smallest
 * factor held. Initialize adds a source and, for the first effect, takes a pooled copy and parents
 * it to the agent's object. RemoveSlow drops a source; once none is left, or when the agent raises
 * removed, ResetAgent restores the speed, returns the effect and destroys this component.
 */
#include "game/defence/agents/AgentSlower.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "game/core/Poolable.h"
#include "game/defence/agents/Agent.h"

namespace TowerDefense::Agents {

const engine::reflect::Register<AgentSlower> AgentSlower::s_registration =
    engine::reflect::Register<AgentSlower>("TowerDefense::Agents::AgentSlower")
        .Base<AgentEffect>()
        .Field("m_CurrentEffects", &AgentSlower::m_CurrentEffects);

void AgentSlower::Initialize(float slowFactor, engine::SceneObject* slowfxPrefab, const glm::vec3& position,
                             float scale) {
    LazyLoad();
    if (!m_Agent) return;
    m_CurrentEffects.push_back(slowFactor);
    // Factors 0.5 and 0.8 on an original speed of 4 give 2, not 1.6. Starting from the original
    // speed rather than the current one keeps repeated calls from compounding.
    if (engine::NavMeshAgent* nav = m_Agent->navAgent())
        nav->speed = *std::min_element(m_CurrentEffects.begin(), m_CurrentEffects.end()) *
                     m_Agent->originalMovementSpeed();
    if (!m_SlowFx && slowfxPrefab) {
        engine::SceneObject& fx = Core::Utilities::Poolable::TryGetPoolable(*slowfxPrefab);
        fx.SetParent(&sceneObject(), false);
        fx.transform().SetLocalPosition(position);
        fx.transform().SetLocalScale(fx.transform().localScale() * scale);
        m_SlowFx = &fx;
    }
    m_Agent->removed.Add(this, &AgentSlower::OnRemoved);
}

void AgentSlower::RemoveSlow(float slowFactor) {
    if (m_Agent) m_Agent->removed.Remove(this, &AgentSlower::OnRemoved);
    // Erases a single entry, so two sources with the same factor each keep their own. The match is
    // exact, so callers must pass the very value they gave to Initialize; an unknown factor erases
    // nothing.
    const auto found = std::find(m_CurrentEffects.begin(), m_CurrentEffects.end(), slowFactor);
    if (found != m_CurrentEffects.end()) m_CurrentEffects.erase(found);
    if (m_CurrentEffects.empty()) ResetAgent();
}

void AgentSlower::OnRemoved(Core::Health::DamageableBehaviour*) {
    if (m_Agent) m_Agent->removed.Remove(this, &AgentSlower::OnRemoved);
    ResetAgent();
}

void AgentSlower::ResetAgent() {
    if (m_Agent && m_Agent->navAgent()) m_Agent->navAgent()->speed = m_Agent->originalMovementSpeed();
    if (engine::SceneObject* fx = m_SlowFx.get()) {
        Core::Utilities::Poolable::TryPool(*fx);
        // Initialize multiplies the scale the copy arrives with, so without this reset a reused
        // effect would carry over the last agent's scale.
        fx->transform().SetLocalScale(glm::vec3(1.0f));
        m_SlowFx = nullptr;
    }
    engine::Destroy(*this);
}

}  // namespace TowerDefense::Agents
