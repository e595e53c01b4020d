/*
 * Draws random destinations from a mesh kept in local space. The mesh completes its missing areas
 * at creation, and each drawn point is converted to world space, so the area follows the object's
 * transform.
 */
#include "game/defence/agents/AreaMeshCreator.h"

namespace TowerDefense::MeshCreator {

const engine::reflect::Register<AreaMeshCreator> AreaMeshCreator::s_registration =
    engine::reflect::Register<AreaMeshCreator>("TowerDefense::MeshCreator::AreaMeshCreator")
        .Field("meshObject", &AreaMeshCreator::meshObject)
        .Field("outSidePointsParent", &AreaMeshCreator::outSidePointsParent);

void AreaMeshCreator::CreationStep() {
    meshObject.CompleteMissingAreas();
}

glm::vec3 AreaMeshCreator::GetRandomPointInside() const {
    return transform().TransformPoint(meshObject.RandomPointInMesh());
}

}  // namespace TowerDefense::MeshCreator
