#pragma once
// An enemy of a defence level: it walks the level's node graph over the navigation mesh, heading for a
// point inside its current node; entering that node's volume sends it on to the next one, and at the end
// of the route it announces destinationReached. The navigation agent on the same object does the moving.
//
// Agents are pooled: Initialize readies a placed copy for play (counted as an enemy, navigation on) and
// Remove takes it out again (uncounted, navigation off, back to its pool). Between the two the object is
// inert.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/event/Event.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/Targetable.h"

namespace TowerDefense::Nodes {
class Node;
}
namespace TowerDefense::Level {
class LevelManager;
}

namespace TowerDefense::Agents {

class Agent : public ActionGameFramework::Health::Targetable {
public:
    enum class State : std::int32_t {
        OnCompletePath,
        OnPartialPath,
        Attacking,
        PushingThrough,
        PathComplete
    };

    // The last node of the route, once the agent is there.
    engine::Event<Nodes::Node*> destinationReached;
    // Where effects shown on this agent sit (local offset) and how much they are scaled.
    glm::vec3 appliedEffectOffset{0.0f};
    float appliedEffectScale = 1;

    State state() const { return m_State; }
    glm::vec3 velocity() const override;
    engine::NavMeshAgent* navAgent() const { return m_NavAgent.get(); }
    void SetNavAgent(engine::NavMeshAgent* agent) { m_NavAgent = agent; }
    int navMeshMask() const;
    // The navigation speed found on first look-up: slows are relative to it and restore it.
    float originalMovementSpeed() const { return m_OriginalMovementSpeed; }
    Nodes::Node* currentNode() const { return m_CurrentNode.get(); }
    const glm::vec3& destination() const { return m_Destination; }

    virtual bool isPathBlocked() const;
    virtual bool isAtDestination() const;

    virtual void SetNode(Nodes::Node* node);
    // Readies a placed copy: full health, state from its path, navigation on, counted as an enemy. The
    // destination of the previous use stays until the starting node sends the agent on.
    virtual void Initialize();
    // The agent entered `currentlyEnteredNode`: when that is its current node, on to the next one.
    virtual void GetNextNode(Nodes::Node* currentlyEnteredNode);
    // A new destination inside the current node, at the node's own height.
    virtual void MoveToNode();
    virtual void HandleDestinationReached();
    void Remove() override;

protected:
    void CreationStep() override;
    void FrameStep() override;
    virtual void NavigateTo(const glm::vec3& nextPoint);
    virtual void LazyLoad();
    virtual void OnCompletePathUpdate();
    virtual void PathUpdate() = 0;
    virtual void OnPartialPathUpdate() = 0;
    void SetState(State state) { m_State = state; }
    State StateFromPath() const { return isPathBlocked() ? State::OnPartialPath : State::OnCompletePath; }

    engine::Ref<engine::NavMeshAgent> m_NavAgent;
    engine::Ref<Nodes::Node> m_CurrentNode;
    engine::Ref<Level::LevelManager> m_LevelManager;
    glm::vec3 m_Destination{0.0f};

private:
    static const engine::reflect::Register<Agent> s_registration;
    State m_State = State::OnCompletePath;
    float m_OriginalMovementSpeed = 0;
};

const char* ToString(Agent::State state);

}  // namespace TowerDefense::Agents
