#pragma once
// A navigation obstacle: while enabled on an active object it carves its volume out of the navigation mesh
// (the tiles it touches are rebuilt), so agents plan around it; agents whose paths crossed it plan again.
// A box of `size` (turned with the object about the up axis only) or an upright cylinder of `radius` and
// `height`, centred on `center` in the object's local space and grown with its scale. Moving, turning or
// resizing it re-carves at the next navigation phase.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

enum class NavMeshObstacleShape : std::uint8_t { Box, Cylinder };

class NavMeshObstacle : public Component {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box edge lengths
    float radius = 0.5f;   // cylinder
    float height = 2.0f;   // cylinder

    // Whether the carving is in the mesh now (false until the next navigation phase after enabling).
    bool carving() const { return m_ref != 0; }

    // Where the volume lies in the world: centre, half extents, turn about the up axis (radians).
    struct Placement {
        glm::vec3 center{0.0f};
        glm::vec3 halfExtents{0.0f};
        float yaw = 0;
        bool operator==(const Placement&) const = default;
    };
    Placement WorldPlacement() const;

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    friend class NavigationWorld;
    static const reflect::Register<NavMeshObstacle> s_registration;

    int m_listIndex = -1;
    std::uint32_t m_ref = 0;  // the tile cache's obstacle, 0 while not carving
    Placement m_placed;
    NavMeshObstacleShape m_placedShape = NavMeshObstacleShape::Box;
};

}  // namespace engine
