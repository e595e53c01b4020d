#pragma once
// The rectangle of a widget inside its parent's rectangle (the canvas's, at the top). Its anchors are
// fractions of the parent's rectangle: where both anchors meet, the widget keeps its `size`; where they
// differ, the widget stretches over the span between them plus `size`. The widget's pivot, a fraction of its
// own rectangle, sits at the anchor point moved by the x and y of its object's local position.
// A layout group on the parent places its children itself (see LayoutGroup).
// Scale and rotation of UI objects do not change their rectangles (a picture's shape is drawn turned).
#include <glm/vec2.hpp>

#include "engine/object/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class ScreenRect : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    // Canvas units.
    glm::vec2 size{100.0f, 100.0f};

    // The canvas this widget belongs to (the nearest one above it), or nullptr.
    Canvas* canvas() const;
    // The rectangle in its own space: the pivot at (0, 0).
    Rect rect() const;
    // The rectangle in canvas units.
    Rect canvasRect() const;
    // The rectangle in screen pixels.
    Rect screenRect() const;

    // The rectangle (canvas units) that `object` gives its children: a canvas's whole rectangle, a
    // widget's own rectangle, or nothing (an empty rectangle) for other objects.
    static Rect ParentRectOf(const SceneObject* object);
    // The canvas-unit rectangle of a child with these anchors, pivot, size and offset inside `parent`.
    static Rect Place(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                      glm::vec2 size, glm::vec2 offset);
};

}  // namespace engine
