/*
 * Turns navigation sources into one world-space triangle list for the mesh build. CollectGeometry
 * settles each source's area, then sends a plane's single quad or a box's six faces through
 * AddQuad. That transforms unit-sized corners by the source's matrix, so size comes from the
 * transform alone.
 */
#include "engine/navigation/SourceGeometry.h"

#include <array>

#include <glm/mat4x4.hpp>

#include "engine/base/Log.h"
#include "engine/navigation/NavigationSource.h"

namespace engine::navigation {

namespace {

// Corners of the unit box, x, y and z each -0.5 or +0.5 by the bits of the index.
glm::vec3 Corner(int bits) {
    // For example, 6 is binary 110 and gives (-0.5, 0.5, 0.5).
    return {bits & 1 ? 0.5f : -0.5f, bits & 2 ? 0.5f : -0.5f, bits & 4 ? 0.5f : -0.5f};
}

// Each face as four corner indices, counter-clockwise seen from outside.
constexpr std::array<std::array<int, 4>, 6> kBoxFaces = {{
    {0, 4, 6, 2},  // -x
    {1, 3, 7, 5},  // +x
    {0, 1, 5, 4},  // -y
    {2, 6, 7, 3},  // +y
    {0, 2, 3, 1},  // -z
    {4, 5, 7, 6},  // +z
}};

void AddQuad(BuildGeometry& geometry, const glm::mat4& toWorld, const std::array<glm::vec3, 4>& local,
             unsigned char area) {
    std::array<glm::vec3, 4> world;
    for (std::size_t i = 0; i < 4; ++i)
        world[i] = glm::vec3(toWorld * glm::vec4(local[i], 1.0f));
    // Both triangles share the diagonal from corner 0 to corner 2 and keep the quad's winding.
    geometry.AddTriangle(world[0], world[1], world[2], area);
    geometry.AddTriangle(world[0], world[2], world[3], area);
}

}  // namespace

BuildGeometry CollectGeometry(const std::vector<NavigationSource*>& sources) {
    BuildGeometry geometry;
    for (const NavigationSource* source : sources) {
        int kind = source->area;
        if (kind < 0 || kind >= kMaxAreaKinds) {
            log::Error("[NAVIGATION] {}: area {} is not an area kind (0 to {}); it counts as 0",
                       source->sceneObject().path(), kind, kMaxAreaKinds - 1);
            kind = 0;
        }
        // A source that is not walkable still adds its triangles, marked as blocked whatever its
        // kind.
        const unsigned char area = source->walkable ? AreaId(kind) : kBlockedArea;
        const glm::mat4 toWorld = source->transform().localToWorld();
        if (source->shape == NavigationShape::Plane) {
            // The corners are ordered so that the normal points to local +y, like the top of a
            // box.
            AddQuad(geometry, toWorld,
                    {glm::vec3(-0.5f, 0, -0.5f), {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}}, area);
            continue;
        }
        for (const auto& face : kBoxFaces)
            AddQuad(geometry, toWorld, {Corner(face[0]), Corner(face[1]), Corner(face[2]), Corner(face[3])},
                    area);
    }
    return geometry;
}

}  // namespace engine::navigation
