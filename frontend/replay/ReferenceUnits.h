#pragma once
// Positions of scripts and recordings are in reference units: the units of a canvas laid out on the
// 1280 x 720 reference resolution and fitted to the screen. On a 1280 x 720 screen (the headless default)
// a unit is a pixel; a play recorded in a larger window replays at the same places on the canvases.
#include <algorithm>

#include <glm/vec2.hpp>

namespace frontend {

inline constexpr glm::vec2 kReferenceResolution{1280.0f, 720.0f};

// Screen pixels per reference unit on a screen of `screen` pixels.
inline double PixelsPerReferenceUnit(glm::vec2 screen) {
    return std::min(static_cast<double>(screen.x) / kReferenceResolution.x,
                    static_cast<double>(screen.y) / kReferenceResolution.y);
}

}  // namespace frontend
