/*
 * Links the nodes of a route to the agents walking it: when a collider enters the trigger, the
 * agent on its object, if there is one, is handed this node, and the node's successor comes from
 * the selector beside it.
 */
#include "game/defence/agents/Node.h"

#include "engine/physics/Collider.h"
#include "game/defence/agents/Agent.h"
#include "game/defence/agents/NodeSelector.h"

namespace TowerDefense::Nodes {

const engine::reflect::Register<Node> Node::s_registration =
    engine::reflect::Register<Node>("TowerDefense::Nodes::Node")
        .Field("areaMesh", &Node::areaMesh)
        .Field("weight", &Node::weight);

// Although const here, the call can change the selector: a FixedNodeSelector advances at each
// call, so asking twice uses up two turns.
Node* Node::GetNextNode() const {
    auto* selector = sceneObject().GetComponent<NodeSelector>();
    return selector ? selector->GetNextNode() : nullptr;
}

glm::vec3 Node::GetRandomPointInNodeArea() const {
    return areaMesh ? areaMesh->GetRandomPointInside() : transform().position();
}

void Node::TriggerEnterStep(engine::Collider& other) {
    if (auto* agent = other.sceneObject().GetComponent<Agents::Agent>()) agent->GetNextNode(this);
}

}  // namespace TowerDefense::Nodes
