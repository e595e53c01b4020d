#include "engine/ui/LayoutGroup.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

namespace {
const auto& directionNames = reflect::RegisterEnum<LayoutDirection>(
    "LayoutDirection",
    {{"Horizontal", LayoutDirection::Horizontal}, {"Vertical", LayoutDirection::Vertical}});
const auto registration = reflect::Register<LayoutGroup>("LayoutGroup")
                              .Field("direction", &LayoutGroup::direction)
                              .Field("spacing", &LayoutGroup::spacing)
                              .Field("padding", &LayoutGroup::padding);
}  // namespace

std::optional<Rect> LayoutGroup::SlotOf(const ScreenRect& child) const {
    if (child.sceneObject().parent() != &sceneObject() || !child.sceneObject().activeSelf())
        return std::nullopt;
    const Rect area = ScreenRect::ParentRectOf(&sceneObject());
    const bool row = direction == LayoutDirection::Horizontal;
    float along = padding;
    for (const auto& object : sceneObject().children()) {
        if (!object->activeSelf()) continue;
        const ScreenRect* rect = object->GetComponent<ScreenRect>();
        if (!rect) continue;
        if (rect == &child) {
            if (row)
                return Rect{{area.min.x + along, area.min.y + (area.size.y - rect->size.y) * 0.5f},
                            rect->size};
            return Rect{
                {area.min.x + (area.size.x - rect->size.x) * 0.5f, area.max().y - along - rect->size.y},
                rect->size};
        }
        along += (row ? rect->size.x : rect->size.y) + spacing;
    }
    return std::nullopt;
}

float LayoutGroup::contentLength() const {
    const bool row = direction == LayoutDirection::Horizontal;
    float length = padding * 2;
    int count = 0;
    for (const auto& object : sceneObject().children())
        if (const ScreenRect* rect = object->GetComponent<ScreenRect>(); rect && object->activeSelf()) {
            length += row ? rect->size.x : rect->size.y;
            ++count;
        }
    return count > 1 ? length + spacing * static_cast<float>(count - 1) : length;
}

}  // namespace engine
