#pragma once
// What one frame draws, in the order it is painted: the background colour, the world's triangles (shapes
// and the sparks of particle effects) sorted back to front, then the UI rectangles and texts of every shown
// canvas. The desktop front-end paints it; without a window it is the recording that tests and tools read.
// Positions are screen pixels, origin at the bottom-left corner, y up.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

#include "engine/base/Color.h"
#include "engine/render/Recycled.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine::render {

struct DrawVertex {
    glm::vec2 position{0.0f};
    Color color;
};

// One shape or mesh renderer that reached the screen.
struct ShapeDraw {
    std::string object;  // path of its scene object
    Shape shape = Shape::Box;
    std::string model;  // the mesh renderer's model; empty for a shape
    Color color;
    Rect screenBounds;  // of its triangles that were drawn
    std::size_t triangles = 0;
};

// One UI element: a filled rectangle, a text inside a rectangle, or the triangles of a picture's shape
// inside a rectangle.
struct UiDraw {
    enum class Kind : std::uint8_t { Rect, Text, Shape };
    Kind kind = Kind::Rect;
    std::string object;  // path of its scene object
    Rect rect;
    Color color;
    std::string text;
    float pixelSize = 0;  // text height in pixels
    TextAlignment alignment = TextAlignment::Center;
    std::vector<glm::vec2> triangles;  // three corners each, for shapes
};

// Writes the path of `object` ("/Canvas/Menu/Play") into `out`, reusing its storage.
void AssignPath(std::string& out, const SceneObject& object);

struct DrawList {
    glm::vec2 screenSize{1280.0f, 720.0f};
    Color background = Color::Black();
    // Three a triangle, farthest triangle first.
    std::vector<DrawVertex> world;
    Recycled<ShapeDraw> shapes;
    // Paths of the particle effects whose sparks were drawn.
    std::vector<std::string> effects;
    Recycled<UiDraw> ui;

    void Clear() {
        world.clear();
        shapes.clear();
        effects.clear();
        ui.clear();
    }
    std::size_t triangleCount() const { return world.size() / 3; }
    // The next shape, its path set and the rest to be filled in.
    ShapeDraw& AddShape(const SceneObject& object);
    // The next UI element, with its text and triangles empty (their storage kept from earlier frames).
    UiDraw& AddUi(UiDraw::Kind kind, const SceneObject& object, const Rect& rect, const Color& color);
    // The first shape drawn for the object at `path`, or nullptr.
    const ShapeDraw* FindShape(const std::string& path) const;
    // Every text drawn, in paint order.
    std::vector<std::string> texts() const;
};

}  // namespace engine::render
