#pragma once
// The area of a node from which destinations are drawn: a triangulated mesh in this object's local space,
// made when the level is designed and stored with the scene.
#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/MeshObject.h"

namespace TowerDefense::MeshCreator {

class AreaMeshCreator : public engine::Component {
public:
    MeshObject meshObject;
    // Only the level-design tool reads it: the markers the triangles were made from.
    engine::Ref<engine::SceneObject> outSidePointsParent;

    // A random world point of the area.
    glm::vec3 GetRandomPointInside() const;

protected:
    void CreationStep() override;

private:
    static const engine::reflect::Register<AreaMeshCreator> s_registration;
};

}  // namespace TowerDefense::MeshCreator
