#pragma once
// Records the world as the main camera sees it: the scene's sky, every shape and mesh renderer on an active
// object, flat-shaded by one fixed light, clipped at the camera's near plane, with faces turned away left out
// and every triangle sorted back to front (the painter draws them in that order, so nearer faces cover
// farther ones). A particle effect with particles out is drawn simply: a swirl of small sparks rising around
// its object.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/mesh/MeshRenderer.h"

namespace engine {
class Camera;
class SceneObject;
class SkyGradient;
}  // namespace engine

namespace engine::render {

class WorldDraw {
public:
    // Appends the shapes under `roots` seen by `camera` to `list` (whose screen size is used).
    void Record(const std::vector<const SceneObject*>& roots, const Camera& camera, DrawList& list);

private:
    struct Sorted {
        float depth;
        std::uint32_t order;  // of recording, for equal depths
        DrawVertex corners[3];
    };
    void RecordObject(const SceneObject& object, DrawList& list);
    void RecordShape(const SceneObject& object, const ShapeRenderer& renderer, DrawList& list);
    void RecordMesh(const SceneObject& object, const MeshRenderer& renderer, DrawList& list);
    void RecordSparks(const SceneObject& object, DrawList& list);
    static const SkyGradient* FindSky(const SceneObject& object);
    // The sky's gradient over the whole screen, drawn before (behind) every triangle.
    void RecordSky(const SkyGradient& sky, DrawList& list);
    // Appends a world-space triangle facing the camera (or either way when `twoSided`), shaded when `lit`.
    std::size_t AddWorldTriangle(const glm::vec3 (&world)[3], const Color& color, bool twoSided, bool lit,
                                 DrawList& list, Rect& bounds, bool& empty);
    // Appends the part of a camera-space triangle in front of the near plane, as seen on the screen.
    std::size_t AddTriangle(const glm::vec3 (&view)[3], const Color& color, DrawList& list, Rect& bounds,
                            bool& empty);

    // Kept between frames for their capacity.
    std::vector<Sorted> m_triangles;
    std::vector<MeshRenderer::Part> m_parts;
    glm::mat4 m_view{1.0f};
    glm::mat4 m_projection{1.0f};
    glm::vec3 m_eye{0.0f};
    float m_near = 0.3f;
    float m_far = 1000.0f;
};

}  // namespace engine::render
