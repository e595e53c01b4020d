/*
 * Walks an agent from node to node over the navigation mesh. Entering the current node picks the
 * next one and a point in its area; when there is no next node the agent stops and raises
 * destinationReached. CreationStep leaves the nav agent disabled, Initialize enables it and counts
 * the agent with the level manager, and Remove undoes both before offering the object to the pool.
 * FrameStep asks for the way again when the path is lost.
 */
#include "game/defence/agents/Agent.h"

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/navigation/NavigationWorld.h"
#include "game/core/Poolable.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/agents/Node.h"

namespace TowerDefense::Agents {

namespace {
// One table serves both reflection and ToString; a state without an entry here prints as
// "Unknown".
const auto& stateNames = engine::reflect::RegisterEnum<Agent::State>(
    "TowerDefense::Agents::Agent::State", {{"OnCompletePath", Agent::State::OnCompletePath},
                                           {"OnPartialPath", Agent::State::OnPartialPath},
                                           {"Attacking", Agent::State::Attacking},
                                           {"PushingThrough", Agent::State::PushingThrough},
                                           {"PathComplete", Agent::State::PathComplete}});
}  // namespace

const engine::reflect::Register<Agent> Agent::s_registration =
    engine::reflect::Register<Agent>("TowerDefense::Agents::Agent")
        .Base<ActionGameFramework::Health::Targetable>()
        .Field("appliedEffectOffset", &Agent::appliedEffectOffset)
        .Field("appliedEffectScale", &Agent::appliedEffectScale)
        .Field("state", &Agent::m_State)
        .Field("originalMovementSpeed", &Agent::m_OriginalMovementSpeed)
        .Field("m_CurrentNode", &Agent::m_CurrentNode)
        .Field("m_Destination", &Agent::m_Destination);

const char* ToString(Agent::State state) {
    for (const auto& [name, value] : stateNames.values)
        if (value == static_cast<std::int64_t>(state)) return name.c_str();
    return "Unknown";
}

glm::vec3 Agent::velocity() const {
    return m_NavAgent ? m_NavAgent->velocity() : glm::vec3(0.0f);
}

int Agent::navMeshMask() const {
    return m_NavAgent ? m_NavAgent->areaMask : engine::kAllAreas;
}

bool Agent::isPathBlocked() const {
    return m_NavAgent && m_NavAgent->pathStatus() == engine::NavMeshPathStatus::PathPartial;
}

bool Agent::isAtDestination() const {
    return m_NavAgent && m_NavAgent->remainingDistance() <= m_NavAgent->stoppingDistance;
}

void Agent::SetNode(Nodes::Node* node) {
    m_CurrentNode = node;
}

void Agent::Initialize() {
    ResetPositionData();
    LazyLoad();
    configuration.SetHealth(configuration.maxHealth);
    m_State = StateFromPath();
    if (m_NavAgent) {
        m_NavAgent->SetEnabled(true);
        // Undoes the stop set by Remove, so an agent taken from the pool can walk again.
        m_NavAgent->SetStopped(false);
    }
    if (m_LevelManager) m_LevelManager->IncrementNumberOfEnemies();
}

void Agent::GetNextNode(Nodes::Node* currentlyEnteredNode) {
    // Nodes other than the one being headed for are ignored. The error below is therefore logged
    // only when both the current and the entered node are null.
    if (m_CurrentNode.get() != currentlyEnteredNode) return;
    if (!m_CurrentNode) {
        engine::log::Error("Cannot find current node");
        return;
    }
    if (Nodes::Node* next = m_CurrentNode->GetNextNode()) {
        SetNode(next);
        MoveToNode();
        return;
    }
    if (m_NavAgent && m_NavAgent->enabled()) m_NavAgent->SetStopped(true);
    HandleDestinationReached();
}

void Agent::MoveToNode() {
    const glm::vec3 point = m_CurrentNode->GetRandomPointInNodeArea();
    // Only x and z come from the random point; the height is the node's own. Point (3, 7, 5) in a
    // node at height 2 gives (3, 2, 5). Needs a current node, since it is dereferenced unchecked.
    m_Destination = {point.x, m_CurrentNode->transform().position().y, point.z};
    NavigateTo(m_Destination);
}

void Agent::HandleDestinationReached() {
    // Set before the event is raised, so handlers already see the path as complete.
    m_State = State::PathComplete;
    if (destinationReached.HasHandlers()) destinationReached.Raise(m_CurrentNode.get());
}

void Agent::Remove() {
    Targetable::Remove();
    if (m_LevelManager) m_LevelManager->DecrementNumberOfEnemies();
    if (m_NavAgent) {
        // Stopping comes before disabling, because it is done only while the nav agent is enabled.
        if (m_NavAgent->enabled()) m_NavAgent->SetStopped(true);
        m_NavAgent->SetEnabled(false);
    }
    // Comes last, so the enemy count and the nav agent are settled before the object is handed
    // over.
    Core::Utilities::Poolable::TryPool(sceneObject());
}

void Agent::CreationStep() {
    Targetable::CreationStep();
    LazyLoad();
    if (m_NavAgent) m_NavAgent->SetEnabled(false);
}

void Agent::FrameStep() {
    PathUpdate();
    engine::NavMeshAgent* nav = m_NavAgent.get();
    // A pending path counts as being on the way; without that test the search would be requested
    // anew each frame.
    if (!nav || !nav->isOnNavMesh() || !nav->enabled() || nav->hasPath() || nav->pathPending()) return;
    // The agent has lost its path (reset, or the mesh changed under it): on to the next node when it is
    // already at its destination, else ask for the way again.
    const glm::vec3 offset = transform().position() - m_Destination;
    // Squared lengths avoid a square root: with stopping distance 0.5, an offset of (0.3, 0, 0.3)
    // gives 0.18 < 0.25 and counts as arrived. At the last node this branch is skipped, so the end
    // of the path is not reported from here.
    if (glm::dot(offset, offset) < nav->stoppingDistance * nav->stoppingDistance && m_CurrentNode &&
        m_CurrentNode->GetNextNode()) {
        GetNextNode(m_CurrentNode.get());
        return;
    }
    nav->SetDestination(m_Destination);
}

void Agent::NavigateTo(const glm::vec3& nextPoint) {
    LazyLoad();
    // Off the mesh the request is dropped, but MoveToNode has already stored the point in
    // m_Destination, and FrameStep asks for it once the agent is on the mesh.
    if (m_NavAgent && m_NavAgent->isOnNavMesh()) m_NavAgent->SetDestination(nextPoint);
}

void Agent::LazyLoad() {
    if (!m_NavAgent) {
        m_NavAgent = sceneObject().GetComponent<engine::NavMeshAgent>();
        // Taken only when the component is first found, so a speed changed later is not recorded
        // as the original.
        if (m_NavAgent) m_OriginalMovementSpeed = m_NavAgent->speed;
    }
    // Looked up again on each call while still null, so a manager that appears after CreationStep
    // is picked up by Initialize.
    if (!m_LevelManager) m_LevelManager = Level::LevelManager::instance();
}

void Agent::OnCompletePathUpdate() {
    // Changes the state one way only: a path that is not partial leaves it as it was.
    if (isPathBlocked()) m_State = State::OnPartialPath;
}

}  // namespace TowerDefense::Agents
