#pragma once
// Arranges the widgets under its object in a row (left to right) or a column (top to bottom), in child
// order, each at its own size, centred across the row or column; or in a grid of equal cells filled row by
// row from the top, with as many columns as cells of at least `cellSize` fit across (never more than there
// are widgets), each cell widened to fill its row: wide screens get several columns, narrow ones a single
// full-width column. Inactive children take no place.
#include <optional>

#include <glm/vec2.hpp>

#include "engine/object/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class ScreenRect;

enum class LayoutDirection { Horizontal, Vertical, Grid };

class LayoutGroup : public Component {
public:
    LayoutDirection direction = LayoutDirection::Horizontal;
    // Canvas units between two children.
    float spacing = 0.0f;
    // Canvas units before the first child and after the last.
    float padding = 0.0f;
    // Grid only: the narrowest a cell may be, and its height (canvas units). [Limit: both > 0]
    glm::vec2 cellSize{200.0f, 60.0f};

    // Where `child` (a widget directly under this object) goes, in canvas units; nullopt when it is not a
    // direct, active child.
    std::optional<Rect> SlotOf(const ScreenRect& child) const;
    // Total length of the row or column with its padding (canvas units); a grid's height.
    float contentLength() const;
    // Grid only: the columns the grid has now.
    int columns() const;

private:
    int ActiveWidgets() const;
    std::optional<Rect> GridSlot(int index) const;
};

}  // namespace engine
