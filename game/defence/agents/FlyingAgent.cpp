/*
 * PathUpdate runs the step for the agent's present state. At the end of a blocked path
 * OnPartialPathUpdate switches the navigation agent off, and PushThrough then moves the transform
 * itself until a ray finds the navigation mesh below and routing can resume.
 */
#include "game/defence/agents/FlyingAgent.h"

#include "engine/loop/Time.h"
#include "engine/navigation/NavigationWorld.h"

namespace TowerDefense::Agents {

const engine::reflect::Register<FlyingAgent> FlyingAgent::s_registration =
    engine::reflect::Register<FlyingAgent>("TowerDefense::Agents::FlyingAgent")
        .Base<Agent>()
        .Field("m_WaitTime", &FlyingAgent::m_WaitTime)
        .Field("m_CurrentWaitTime", &FlyingAgent::m_CurrentWaitTime);

void FlyingAgent::PathUpdate() {
    switch (state()) {
        case State::OnCompletePath:
            OnCompletePathUpdate();
            break;
        case State::OnPartialPath:
            OnPartialPathUpdate();
            break;
        case State::PushingThrough:
            PushThrough();
            break;
        default:
            break;
    }
}

void FlyingAgent::OnPartialPathUpdate() {
    if (!isPathBlocked()) {
        SetState(State::OnCompletePath);
        return;
    }
    if (!isAtDestination()) return;
    // PushThrough places the object by hand from here on, so the navigation agent must not steer
    // it as well.
    m_NavAgent->SetEnabled(false);
    m_CurrentWaitTime = m_WaitTime;
    SetState(State::PushingThrough);
}

void FlyingAgent::PushThrough() {
    const float deltaTime = engine::Time::Now().deltaTime();
    m_CurrentWaitTime -= deltaTime;
    engine::Transform& placement = transform();
    placement.LookAt(m_Destination);
    placement.Translate(placement.forward() * m_NavAgent->speed * deltaTime);
    // Movement happens on each update, the mesh check only when the wait runs out: with 0.5 s and
    // updates of 0.2 s, the rest goes 0.3, 0.1, -0.1 and the third update checks.
    if (m_CurrentWaitTime > 0) return;
    const glm::vec3 start = placement.position() + glm::vec3(0, 1, 0);
    if (!engine::NavigationWorld::Current().Raycast(start, glm::vec3(0, -1, 0), navMeshMask()).hit) {
        m_CurrentWaitTime = m_WaitTime;
        return;
    }
    // The agent is enabled before it is given a route, and the state is then read from that route,
    // which may again be partial.
    m_NavAgent->SetEnabled(true);
    NavigateTo(m_Destination);
    SetState(StateFromPath());
}

}  // namespace TowerDefense::Agents
