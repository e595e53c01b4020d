#pragma once
// A point of an enemy route: a trigger volume on the level, with an optional area inside which agents aim
// and an optional selector (on the same object) naming the node that follows. A node without a selector
// ends the route.
#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/AreaMeshCreator.h"

namespace TowerDefense::Nodes {

class Node : public engine::Component {
public:
    engine::Ref<MeshCreator::AreaMeshCreator> areaMesh;
    int weight = 1;  // chance among the successors of a random selector

    // The successor named by this object's selector, or nullptr at the end of a route.
    Node* GetNextNode() const;
    // A world point of the area, or the node's own position without one.
    glm::vec3 GetRandomPointInNodeArea() const;

protected:
    void TriggerEnterStep(engine::Collider& other) override;

private:
    static const engine::reflect::Register<Node> s_registration;
};

}  // namespace TowerDefense::Nodes
