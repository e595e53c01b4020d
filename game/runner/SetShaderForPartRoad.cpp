/*
 * Copies the road manager's current sway into the materials of one road piece each frame. The
 * manager is looked up anew every time, so a replaced one is picked up on the next frame, and
 * without one the last offset simply stays in place.
 */
#include "game/runner/SetShaderForPartRoad.h"

#include "engine/object/ComponentsOf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MaterialOffset.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "game/runner/RoadManager.h"

namespace _Vantor {

namespace {

// Sets the vector on the object's own shape and mesh renderers, then recurses into its children,
// so objects added to the piece later are reached on the next frame.
void SetOffsetBelow(engine::SceneObject& object, const glm::vec4& vector) {
    for (engine::ShapeRenderer* renderer : engine::ComponentsOf<engine::ShapeRenderer>(object))
        renderer->offsetV.Set(engine::MaterialOffset::kName, vector);
    for (engine::MeshRenderer* renderer : engine::ComponentsOf<engine::MeshRenderer>(object))
        renderer->offsetV.Set(engine::MaterialOffset::kName, vector);
    for (const auto& child : object.children())
        SetOffsetBelow(*child, vector);
}

}  // namespace

void SetShaderForPartRoad::FirstActivation() {
    engine::Component::FirstActivation();
    if (!meshRenderer) meshRenderer = sceneObject().GetComponentInChildren<engine::ShapeRenderer>(true);
    // Starts at the left end of the swing, -20, until the first frame with a road manager
    // overwrites it.
    OffShaderX = -RoadManager::kSwayLimit;
}

void SetShaderForPartRoad::FrameStep() {
    const RoadManager* road = RoadManager::Instance();
    if (!road) return;
    OffShaderX = road->posX;
    OffShaderY = road->posY;
    vector = {road->posX, road->posY, 0.0f, 0.0f};
    // The reference only decides whether the piece is updated; the vector itself goes to every
    // renderer found below this object.
    if (meshRenderer) SetOffsetBelow(sceneObject(), vector);
}

namespace {
const auto registration = engine::reflect::Register<SetShaderForPartRoad>("_Vantor::SetShaderForPartRoad")
                              .Field("poX", &SetShaderForPartRoad::poX)
                              .Field("meshRenderer", &SetShaderForPartRoad::meshRenderer)
                              .Field("OffShaderX", &SetShaderForPartRoad::OffShaderX)
                              .Field("OffShaderY", &SetShaderForPartRoad::OffShaderY)
                              .Field("vector", &SetShaderForPartRoad::vector);
}  // namespace

}  // namespace _Vantor
