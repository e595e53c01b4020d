#pragma once
// The debug view of the navigation world, drawn with the renderer's ordinary shapes: the mesh's polygon
// edges as thin strips just above the ground (outer edges darker), carving obstacles as red volumes, and
// each moving agent's path ahead as a yellow strip. Its objects live under one "NavigationDebug" object of
// the active scene, made when the view is first drawn there and reused from frame to frame.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/object/Ref.h"

namespace engine {

class NavigationWorld;
class Scene;
class SceneObject;

class NavigationDebugDraw {
public:
    NavigationDebugDraw() = default;
    ~NavigationDebugDraw();
    NavigationDebugDraw(const NavigationDebugDraw&) = delete;
    NavigationDebugDraw& operator=(const NavigationDebugDraw&) = delete;

    void Draw(NavigationWorld& world, Scene& scene);

private:
    // Shapes of one kind under one parent, reused in order each time the kind is drawn again.
    struct Layer {
        Ref<SceneObject> parent;
        std::vector<Ref<SceneObject>> shapes;
        std::size_t used = 0;
    };
    void Begin(Layer& layer);
    void End(Layer& layer);
    SceneObject& Next(Layer& layer, int shape, const Color& color);
    void AddStrip(Layer& layer, const glm::vec3& from, const glm::vec3& to, const Color& color);
    void DrawMesh(const NavigationWorld& world);
    void DrawObstacles(const NavigationWorld& world);
    void DrawCorridors(NavigationWorld& world);

    Ref<SceneObject> m_root;
    Layer m_mesh, m_obstacles, m_corridors;
    std::uint64_t m_drawnVersion = ~std::uint64_t{0};
};

}  // namespace engine
