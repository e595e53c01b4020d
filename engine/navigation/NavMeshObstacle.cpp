/*
 * Computes the world volume an obstacle carves and enters or leaves the navigation world as the
 * component is enabled or disabled. The world and the debug view both read the volume through
 * WorldPlacement.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/loop/Engine.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

namespace {
const auto& shapeNames = reflect::RegisterEnum<NavMeshObstacleShape>(
    "engine::NavMeshObstacleShape",
    {{"Box", NavMeshObstacleShape::Box}, {"Cylinder", NavMeshObstacleShape::Cylinder}});
}

const reflect::Register<NavMeshObstacle> NavMeshObstacle::s_registration =
    reflect::Register<NavMeshObstacle>("engine::NavMeshObstacle")
        .Field("shape", &NavMeshObstacle::shape)
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size)
        .Field("radius", &NavMeshObstacle::radius)
        .Field("height", &NavMeshObstacle::height);

NavMeshObstacle::Placement NavMeshObstacle::WorldPlacement() const {
    const Transform& t = transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    Placement p;
    p.center = t.TransformPoint(center);
    if (shape == NavMeshObstacleShape::Box) {
        // Absolute values keep the extents non-negative under mirrored scales: size (2, 1, -4) at
        // scale 1 gives (1, 0.5, 2).
        p.halfExtents = glm::abs(size) * scale * 0.5f;
        // Only the turn about the up axis carves: the heading of the object's forward direction.
        const glm::vec3 forward = t.forward();
        // Measured from +Z towards +X: forward (0, 0, 1) gives 0, (1, 0, 0) gives pi/2.
        p.yaw = std::atan2(forward.x, forward.z);
    } else {
        // The larger horizontal scale keeps the cylinder round: radius 0.5, height 2 and scale (2,
        // 3, 1) give half extents (1, 3, 1). Yaw stays 0.
        const float across = std::max(scale.x, scale.z);
        p.halfExtents = glm::vec3(std::abs(radius) * across, std::abs(height) * scale.y * 0.5f,
                                  std::abs(radius) * across);
    }
    return p;
}

void NavMeshObstacle::EnableStep() {
    NavigationWorld::Current().Add(*this);
}

void NavMeshObstacle::DisableStep() {
    // The lookup can yield null, and then there is no list to leave.
    if (auto* world = Engine::Current().findSubsystem<NavigationWorld>()) world->Remove(*this);
}

}  // namespace engine
