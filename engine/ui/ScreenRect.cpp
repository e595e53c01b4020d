/*
 * Works out widget rectangles on demand by climbing the parents: canvasRect asks ParentRectOf,
 * which asks the parent's canvasRect, until a layout slot, a canvas with no outer canvas or an
 * object without a ScreenRect ends the climb. Place does the anchor arithmetic.
 */
#include "engine/ui/ScreenRect.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
const auto registration = reflect::Register<ScreenRect>("ScreenRect")
                              .Field("anchorMin", &ScreenRect::anchorMin)
                              .Field("anchorMax", &ScreenRect::anchorMax)
                              .Field("pivot", &ScreenRect::pivot)
                              .Field("size", &ScreenRect::size);
}  // namespace

Canvas* ScreenRect::canvas() const {
    return sceneObject().GetComponentInParent<Canvas>();
}

Rect ScreenRect::rect() const {
    const Rect placed = canvasRect();
    return {-pivot * placed.size, placed.size};
}

// A 200x100 parent at (0, 0), anchors (0, 0) and (1, 0), a centred pivot, extra (-20, 30) and no
// offset give a 200x0 span, a 180x30 size and a pivot point at (100, 0), so the corner is (10,
// -15).
Rect ScreenRect::Place(const Rect& parent, glm::vec2 low, glm::vec2 high, glm::vec2 pivotAt, glm::vec2 extra,
                       glm::vec2 offset) {
    const glm::vec2 spanMin = parent.min + parent.size * low;
    const glm::vec2 spanSize = parent.size * (high - low);
    const glm::vec2 size = spanSize + extra;
    const glm::vec2 pivotPoint = spanMin + spanSize * pivotAt + offset;
    return {pivotPoint - size * pivotAt, size};
}

Rect ScreenRect::ParentRectOf(const SceneObject* object) {
    if (!object) return {};
    // A canvas with an outer one falls through to its ScreenRect, like any widget.
    if (const Canvas* canvas = object->GetComponent<Canvas>(); canvas && !canvas->outer())
        return canvas->rect();
    if (const ScreenRect* rect = object->GetComponent<ScreenRect>()) return rect->canvasRect();
    return {};
}

Rect ScreenRect::canvasRect() const {
    if (const Canvas* own = GetComponent<Canvas>(); own && !own->outer()) return own->rect();
    const SceneObject* parent = sceneObject().parent();
    if (parent) {
        // A slot replaces anchors, size and local position; without one, the anchors decide.
        if (const LayoutGroup* layout = parent->GetComponent<LayoutGroup>(); layout && layout->enabled())
            if (auto slot = layout->SlotOf(*this)) return *slot;
    }
    const glm::vec3 local = transform().localPosition();
    return Place(ParentRectOf(parent), anchorMin, anchorMax, pivot, size, {local.x, local.y});
}

Rect ScreenRect::screenRect() const {
    const Canvas* owner = canvas();
    return canvasRect().Scaled(owner ? owner->scaleFactor() : 1.0f);
}

}  // namespace engine
