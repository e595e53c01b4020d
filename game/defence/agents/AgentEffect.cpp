/*
 * Caches the agent found on the same object at creation; LazyLoad keeps a reference it already
 * holds, so derived effects can call it again before use.
 */
#include "game/defence/agents/AgentEffect.h"

#include "game/defence/agents/Agent.h"

namespace TowerDefense::Agents {

const engine::reflect::Register<AgentEffect> AgentEffect::s_registration =
    engine::reflect::Register<AgentEffect>("TowerDefense::Agents::AgentEffect");

void AgentEffect::CreationStep() {
    LazyLoad();
}

void AgentEffect::LazyLoad() {
    if (!m_Agent) m_Agent = sceneObject().GetComponent<Agent>();
}

}  // namespace TowerDefense::Agents
