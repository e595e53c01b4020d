#pragma once
// Reading an offscreen frame: where a world point lands on it, and how many pixels stand out.
#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Offscreen.h"

namespace testing_support {

// The pixel (top-left origin) where a world point appears on a frame of `size`.
inline glm::ivec2 PixelOf(const engine::Camera& camera, glm::vec3 world, glm::ivec2 size) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world, glm::vec2(size));
    return {static_cast<int>(screen.x), size.y - 1 - static_cast<int>(screen.y)};
}

// How far a colour is from another, summed over red, green and blue.
inline float ColourDistance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Pixels inside the rectangle (top-left origin) that differ from `background` by more than a little.
inline int PixelsUnlike(const engine::render::Offscreen& frame, int x0, int y0, int x1, int y1,
                        engine::Color background) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (ColourDistance(frame.PixelAt(x, y), background) > 0.3f) ++count;
    return count;
}

}  // namespace testing_support
