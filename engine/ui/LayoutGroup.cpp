/*
 * Works out where each child widget goes without storing anything: each query walks the children
 * again and adds up sizes, so results follow changes in children or fields at once. Rows and
 * columns place children by a running length, while grids go through a child's index among the
 * active widgets. SlotOf, ActiveWidgets and contentLength must skip the same children, or the
 * slots and the total length would disagree.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

namespace {
const auto& directionNames =
    reflect::RegisterEnum<LayoutDirection>("LayoutDirection", {{"Horizontal", LayoutDirection::Horizontal},
                                                               {"Vertical", LayoutDirection::Vertical},
                                                               {"Grid", LayoutDirection::Grid}});
const auto registration = reflect::Register<LayoutGroup>("LayoutGroup")
                              .Field("direction", &LayoutGroup::direction)
                              .Field("spacing", &LayoutGroup::spacing)
                              .Field("padding", &LayoutGroup::padding)
                              .Field("cellSize", &LayoutGroup::cellSize);
}  // namespace

std::optional<Rect> LayoutGroup::SlotOf(const ScreenRect& child) const {
    if (child.sceneObject().parent() != &sceneObject() || !child.sceneObject().activeSelf())
        return std::nullopt;
    const Rect area = ScreenRect::ParentRectOf(&sceneObject());
    const bool row = direction == LayoutDirection::Horizontal;
    // Distance from the leading edge to the current child. With padding 10, spacing 5 and a first
    // child 50 wide, the second child of a row starts at 10 + 50 + 5 = 65.
    float along = padding;
    int index = 0;
    for (const auto& object : sceneObject().children()) {
        if (!object->activeSelf()) continue;
        const ScreenRect* rect = object->GetComponent<ScreenRect>();
        if (!rect) continue;
        // Tested before the index is raised, so the first widget gets cell 0.
        if (rect == &child && direction == LayoutDirection::Grid) return GridSlot(index);
        ++index;
        if (rect == &child) {
            if (row)
                return Rect{{area.min.x + along, area.min.y + (area.size.y - rect->size.y) * 0.5f},
                            rect->size};
            // Y grows upwards, so a column starts at the top edge and goes down: in an area from 0
            // to 200 with padding 10, a first child 40 high has its lower edge at 150.
            return Rect{
                {area.min.x + (area.size.x - rect->size.x) * 0.5f, area.max().y - along - rect->size.y},
                rect->size};
        }
        along += (row ? rect->size.x : rect->size.y) + spacing;
    }
    return std::nullopt;
}

int LayoutGroup::ActiveWidgets() const {
    int count = 0;
    for (const auto& object : sceneObject().children())
        if (object->activeSelf() && object->GetComponent<ScreenRect>()) ++count;
    return count;
}

int LayoutGroup::columns() const {
    const float across = ScreenRect::ParentRectOf(&sceneObject()).size.x - padding * 2;
    // n cells need n * cell + (n - 1) * spacing, hence the spacing added on both sides of the
    // division. With 630 across, cells of 200 and spacing 10, 640 / 210 gives 3 columns.
    const int fit = cellSize.x > 0 ? static_cast<int>((across + spacing) / (cellSize.x + spacing)) : 1;
    // At least one column even without widgets, because GridSlot and contentLength divide by this
    // number.
    return std::max(1, std::min(fit, ActiveWidgets()));
}

std::optional<Rect> LayoutGroup::GridSlot(int index) const {
    const Rect area = ScreenRect::ParentRectOf(&sceneObject());
    const int across = columns();
    // Shares out what the gaps leave, so cells fill the row: 3 columns in 630 with spacing 10 are
    // each 610 / 3, about 203 wide.
    const float width =
        (area.size.x - padding * 2 - spacing * static_cast<float>(across - 1)) / static_cast<float>(across);
    const int column = index % across, row = index / across;
    return Rect{{area.min.x + padding + static_cast<float>(column) * (width + spacing),
                 area.max().y - padding - static_cast<float>(row) * (cellSize.y + spacing) - cellSize.y},
                {width, cellSize.y}};
}

float LayoutGroup::contentLength() const {
    if (direction == LayoutDirection::Grid) {
        // Division rounded up: 7 widgets in 3 columns take (7 + 2) / 3 = 3 rows, and no widgets
        // take 0.
        const int rows = (ActiveWidgets() + columns() - 1) / columns();
        return padding * 2 + static_cast<float>(rows) * cellSize.y +
               spacing * static_cast<float>(std::max(0, rows - 1));
    }
    const bool row = direction == LayoutDirection::Horizontal;
    float length = padding * 2;
    int count = 0;
    for (const auto& object : sceneObject().children())
        if (const ScreenRect* rect = object->GetComponent<ScreenRect>(); rect && object->activeSelf()) {
            length += row ? rect->size.x : rect->size.y;
            ++count;
        }
    // Gaps lie only between widgets, so one or none adds no spacing.
    return count > 1 ? length + spacing * static_cast<float>(count - 1) : length;
}

}  // namespace engine
