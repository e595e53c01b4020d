#pragma once
// An axis-aligned rectangle of the screen or of a canvas: its lower-left corner and its size (y up).
#include <glm/vec2.hpp>

namespace engine {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // Edges count as inside.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    Rect Scaled(float factor) const { return {min * factor, size * factor}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
