#pragma once
// What one frame draws: the background colour, the world as the camera sees it (meshes placed in the world,
// the sparks of particle effects, trails, the light and the fog), then the UI rectangles and texts of every
// shown canvas in paint order. The renderer draws it, in a window or offscreen; it is also the recording that
// tests and tools read. Screen positions are pixels, origin at the bottom-left corner, y up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/render/Recycled.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDraw.h"

namespace engine {
class SceneObject;
}

namespace engine::render {

// The point of view and the light of the world.
struct WorldView {
    glm::mat4 view{1.0f};        // world to camera space (x right, y up, z forward)
    glm::mat4 projection{1.0f};  // camera space to clip space
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    glm::vec3 towardsSun{0.0f, 1.0f, 0.0f};  // unit length
    Color sun = Color::White();
    Color sky = Color::White();     // ambient light from above
    Color ground = Color::Black();  // ambient light from below
    // A sky from `horizon` at the level of the eye up to `zenith` overhead, drawn behind everything when
    // `hasSky` (else the background colour shows).
    bool hasSky = false;
    Color zenith = Color::White();
    Color horizon = Color::White();
    // Things fade into `fog` from `fogStart` to `fogEnd` world units from the eye.
    Color fog = Color::White();
    float fogStart = 100.0f;
    float fogEnd = 1000.0f;
};

// One mesh placed in the world. Meshes drawn many times share their triangles, which the renderer keeps on
// the GPU while they are drawn; a colour with alpha below 1 is see-through, an emissive one glows unlit.
struct MeshDraw {
    const std::vector<Triangle>* triangles = nullptr;  // in the object's own space, outward winding
    glm::mat4 model{1.0f};
    Color color;
    bool emissive = false;
    bool twoSided = false;  // both faces drawn (flat meshes such as planes)
};

// One spark of a particle effect: a small glowing quad facing the camera.
struct Spark {
    glm::vec3 position{0.0f};
    float size = 0.1f;  // world units across
    Color color;
};

// One point of a trail's ribbon: the ribbon runs through its points, `width` across facing the camera.
struct TrailPoint {
    glm::vec3 position{0.0f};
    float width = 0.1f;
    Color color;
};

// The points of one trail, oldest first, in the draw list's `trailPoints`.
struct TrailDraw {
    int first = 0;
    int count = 0;
};

// One shape or mesh renderer that reached the screen.
struct ShapeDraw {
    std::string object;  // path of its scene object
    Shape shape = Shape::Box;
    std::string model;  // the mesh renderer's model; empty for a shape
    Color color;
    Rect screenBounds;  // of its bounding box, cut to the part in front of the camera
    std::size_t triangles = 0;
};

// The UI elements are the widgets' own records (see UiDraw.h).
using engine::UiDraw;

// Writes the path of `object` ("/Canvas/Menu/Play") into `out`, reusing its storage.
void AssignPath(std::string& out, const SceneObject& object);

struct DrawList final : UiRecords {
    glm::vec2 screenSize{1280.0f, 720.0f};
    Color background = Color::Black();
    // Whether a camera saw the world; without one only the UI is drawn.
    bool hasWorld = false;
    WorldView view;
    // In the order they were recorded; the renderer groups and sorts them.
    std::vector<MeshDraw> meshes;
    std::vector<Spark> sparks;
    std::vector<TrailPoint> trailPoints;
    std::vector<TrailDraw> trails;
    Recycled<ShapeDraw> shapes;
    // Paths of the particle effects whose sparks were drawn.
    std::vector<std::string> effects;
    Recycled<UiDraw> ui;

    void Clear() {
        hasWorld = false;
        meshes.clear();
        sparks.clear();
        trailPoints.clear();
        trails.clear();
        shapes.clear();
        effects.clear();
        ui.clear();
    }
    // Triangles of every mesh drawn.
    std::size_t triangleCount() const;
    // The next shape, its path set and the rest to be filled in.
    ShapeDraw& AddShape(const SceneObject& object);
    // The next UI element, with its text and triangles empty (their storage kept from earlier frames).
    UiDraw& AddUi(UiDraw::Kind kind, const SceneObject& object, const Rect& rect,
                  const Color& color) override;
    // The same for an element of no scene object (the front-end's own overlays), named by `path`.
    UiDraw& AddUi(UiDraw::Kind kind, std::string_view path, const Rect& rect, const Color& color);
    // The first shape drawn for the object at `path`, or nullptr.
    const ShapeDraw* FindShape(const std::string& path) const;
    // Every text drawn, in paint order.
    std::vector<std::string> texts() const;
};

}  // namespace engine::render
