#pragma once
// One UI element of a frame's draw list: a filled rectangle, a text inside a rectangle, or the triangles
// of a picture's shape inside a rectangle. Positions are screen pixels, origin at the bottom-left corner,
// y up. Widgets append them (see Widget.h); the renderer paints them in order.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class SceneObject;

struct UiDraw {
    enum class Kind : std::uint8_t { Rect, Text, Shape };
    Kind kind = Kind::Rect;
    std::string object;  // path of its scene object
    Rect rect;
    Color color;
    std::string text;
    float pixelSize = 0;  // text height in pixels
    TextAlignment alignment = TextAlignment::Center;
    bool richText = false;             // the text's tags are markup
    std::vector<glm::vec2> triangles;  // three corners each, for shapes
};

// Where UI elements go: the next element, its text and triangles empty (their storage kept from earlier
// frames).
class UiRecords {
public:
    virtual UiDraw& AddUi(UiDraw::Kind kind, const SceneObject& object, const Rect& rect,
                          const Color& color) = 0;

protected:
    ~UiRecords() = default;
};

}  // namespace engine
