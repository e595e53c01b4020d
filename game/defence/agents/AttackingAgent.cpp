/*
 * Runs an enemy that walks while its path is open, looks for a tower when the path is blocked, and
 * stands to attack once one is in reach. PathUpdate dispatches on the state; OnPartialPathUpdate
 * picks the target and enters Attacking, and AttackingUpdate leaves that state once m_TargetTower
 * is empty. The tower's removed event empties it, so the target is changed through SetTargetTower,
 * which moves the subscription along with it.
 */
#include "game/defence/agents/AttackingAgent.h"

#include <glm/geometric.hpp>

#include "game/defence/towers/AttackAffector.h"
#include "game/defence/towers/Targetter.h"
#include "game/defence/towers/Tower.h"

namespace TowerDefense::Agents {

const engine::reflect::Register<AttackingAgent> AttackingAgent::s_registration =
    engine::reflect::Register<AttackingAgent>("TowerDefense::Agents::AttackingAgent")
        .Base<Agent>()
        .Field("m_TargetTower", &AttackingAgent::m_TargetTower)
        .Field("m_AttackAffector", &AttackingAgent::m_AttackAffector);

void AttackingAgent::LazyLoad() {
    Agent::LazyLoad();
    if (!m_AttackAffector) m_AttackAffector = sceneObject().GetComponent<Affectors::AttackAffector>();
}

void AttackingAgent::Initialize() {
    Agent::Initialize();
    // The affector is optional: without one the agent still walks, but OnPartialPathUpdate returns
    // early and Attacking is never entered.
    if (!m_AttackAffector) return;
    m_AttackAffector->Initialize(configuration.alignmentProvider());
    m_AttackAffector->SetEnabled(false);
}

void AttackingAgent::PathUpdate() {
    switch (state()) {
        case State::OnCompletePath:
            OnCompletePathUpdate();
            break;
        case State::OnPartialPath:
            OnPartialPathUpdate();
            break;
        case State::Attacking:
            AttackingUpdate();
            break;
        // PushingThrough and PathComplete have no work to do here.
        default:
            break;
    }
}

void AttackingAgent::OnPartialPathUpdate() {
    if (!isPathBlocked()) {
        SetState(State::OnCompletePath);
        return;
    }
    if (!m_AttackAffector || !m_AttackAffector->towerTargetter) return;
    Targetting::Targetter& targetter = *m_AttackAffector->towerTargetter;
    MoveTargetterTo(m_NavAgent->pathEndPosition());
    SetTargetTower(GetClosestTower());
    if (!m_TargetTower) return;
    // Reach is measured from the agent, not from the targetter, which sits at the path's end at
    // this point. With an effect radius of 5, a tower at distance 5 is still out of reach and the
    // agent keeps walking; at 4.9 it stops and attacks.
    const float distance = glm::distance(transform().position(), m_TargetTower->transform().position());
    if (distance >= targetter.effectRadius()) return;
    if (!m_AttackAffector->enabled()) {
        MoveTargetterTo(transform().position());
        m_AttackAffector->SetEnabled(true);
    }
    SetState(State::Attacking);
    m_NavAgent->SetStopped(true);
}

Towers::Tower* AttackingAgent::GetClosestTower() const {
    if (!m_AttackAffector || !m_AttackAffector->towerTargetter) return nullptr;
    return dynamic_cast<Towers::Tower*>(m_AttackAffector->towerTargetter->GetTarget());
}

void AttackingAgent::SetTargetTower(Towers::Tower* tower) {
    // This runs on every blocked update, so the early return keeps the same tower from being
    // subscribed to again. Leaving the old tower before joining the new one means that only the
    // current target reports back.
    if (tower == m_TargetTower.get()) return;
    if (m_TargetTower) m_TargetTower->removed.Remove(this, &AttackingAgent::OnTargetTowerDestroyed);
    m_TargetTower = tower;
    if (tower) tower->removed.Add(this, &AttackingAgent::OnTargetTowerDestroyed);
}

void AttackingAgent::AttackingUpdate() {
    // While the target stands, the affector does the work and the agent just waits. Afterwards the
    // agent gets its new destination before it is released to move, and the next state is taken
    // from the path.
    if (m_TargetTower) return;
    MoveToNode();
    if (m_NavAgent) m_NavAgent->SetStopped(false);
    if (m_AttackAffector) m_AttackAffector->SetEnabled(false);
    SetState(StateFromPath());
    MoveTargetterTo(transform().position());
}

void AttackingAgent::OnTargetTowerDestroyed(Core::Health::DamageableBehaviour* tower) {
    // Clearing the target is all that is needed here: the next AttackingUpdate sees the empty
    // reference and resumes the walk.
    if (tower != m_TargetTower.get()) return;
    SetTargetTower(nullptr);
}

void AttackingAgent::Remove() {
    Agent::Remove();
    // Drops the subscription so that a tower removed later does not call back into an agent
    // already returned to its pool.
    SetTargetTower(nullptr);
    if (m_AttackAffector) m_AttackAffector->SetEnabled(false);
}

void AttackingAgent::MoveTargetterTo(const glm::vec3& position) {
    if (m_AttackAffector && m_AttackAffector->towerTargetter)
        m_AttackAffector->towerTargetter->transform().SetPosition(position);
}

}  // namespace TowerDefense::Agents
