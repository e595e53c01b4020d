#pragma once
// Records the world as the main camera sees it: every shape and mesh renderer on an active object whose
// bounding box is inside the camera's view, placed by its object's transform, and the sparks of the particle
// effects that have particles out (a swirl of small sparks rising around the effect's object) and the
// trails. The sun and
// the sky light are the world's own; the fog takes the scene's sky horizon (else the camera's background
// colour), so far things fade into the sky.
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/mesh/MeshRenderer.h"

namespace engine {
class Camera;
class SceneObject;
class SkyGradient;
class TrailRenderer;
}  // namespace engine

namespace engine::render {

class WorldDraw {
public:
    // Appends what `camera` sees under `roots` to `list` (whose screen size is used).
    void Record(const std::vector<const SceneObject*>& roots, const Camera& camera, DrawList& list);

    // Appends one mesh of `object` when its box is in view; the screen rectangle it covers goes to `bounds`.
    // False when it is out of view.
    bool RecordMesh(const std::vector<Triangle>& triangles, const glm::mat4& model, const MeshDraw& look,
                    DrawList& list, Rect& bounds);

private:
    struct Box {
        glm::vec3 low{0.0f}, high{0.0f};
    };
    void RecordObject(const SceneObject& object, DrawList& list);
    void RecordShape(const SceneObject& object, const ShapeRenderer& renderer, DrawList& list);
    void RecordModel(const SceneObject& object, const MeshRenderer& renderer, DrawList& list);
    void RecordSparks(const SceneObject& object, DrawList& list);
    void RecordTrail(const SceneObject& object, const TrailRenderer& trail, DrawList& list);
    static const SkyGradient* FindSky(const SceneObject& object);
    const Box& BoxOf(const std::vector<Triangle>& triangles);

    std::unordered_map<const std::vector<Triangle>*, Box> m_boxes;
    std::vector<MeshRenderer::Part> m_parts;  // kept between frames for its capacity
    glm::mat4 m_viewProjection{1.0f};
    glm::mat4 m_view{1.0f};
    glm::mat4 m_projection{1.0f};
    float m_near = 0.3f;
};

}  // namespace engine::render
