#pragma once
// Arranges the widgets under its object in a row (left to right) or a column (top to bottom), in child
// order, each at its own size, centred across the row or column. Inactive children take no place.
#include <optional>

#include "engine/object/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class ScreenRect;

enum class LayoutDirection { Horizontal, Vertical };

class LayoutGroup : public Component {
public:
    LayoutDirection direction = LayoutDirection::Horizontal;
    // Canvas units between two children.
    float spacing = 0.0f;
    // Canvas units before the first child and after the last.
    float padding = 0.0f;

    // Where `child` (a widget directly under this object) goes, in canvas units; nullopt when it is not a
    // direct, active child.
    std::optional<Rect> SlotOf(const ScreenRect& child) const;
    // Total length of the row or column with its padding (canvas units).
    float contentLength() const;
};

}  // namespace engine
