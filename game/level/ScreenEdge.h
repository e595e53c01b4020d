#pragma once
// Where an indicator stands for a point off the screen: on the screen's edge (kept `margin` inside it), in
// the direction the player turns to face the point, with an arrow along that direction.
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct EdgePlacement {
    bool onScreen = false;
    // From the screen's centre, in the units of `halfSize` (y up); meaningful only when off screen.
    glm::vec2 offset{0.0f};
    // One of the eight arrows, pointing from the centre towards the offset.
    std::string_view arrow;
};

// `cameraSpace`: the point seen from the camera (x right, y up, z forward); `projection`: the camera's
// projection for the screen's aspect; `halfSize`: half the screen. A point straight behind is shown at the
// bottom edge.
EdgePlacement PlaceOnScreenEdge(const glm::vec3& cameraSpace, const glm::mat4& projection, glm::vec2 halfSize,
                                float margin);
