#pragma once
// A camera: the point of view the world is drawn from, a perspective looking along its object's forward
// direction (+Z) with its up (+Y) up. The main camera is the enabled camera on an active object tagged
// "MainCamera", or else the first enabled camera; the desktop front-end draws what it sees.
//
// Screen points are pixels with the origin at the bottom-left corner (as in Input); viewport points are
// fractions of the screen, (0, 0) bottom-left to (1, 1) top-right. The z of both is the distance in front
// of the camera, along its forward direction.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/object/Component.h"

namespace engine {

// A half-line from `origin` along `direction` (unit length).
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Vertical field of view in degrees. [Limit: 1..179] values outside are clamped.
    float fieldOfView = 60.0f;
    // Distances of the nearest and farthest things drawn. [Limit: 0 < near < far]
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // What fills the screen where nothing is drawn.
    Color backgroundColor{0.45f, 0.66f, 0.86f, 1.0f};
    // Things fade into the background colour from `fogStart` to `fogEnd` world units away.
    float fogStart = 120.0f;
    float fogEnd = 700.0f;

    // The main camera, or nullptr when no camera is enabled on an active object.
    static Camera* Main();

    // World to camera space: x right, y up, z forward (distance in front of the camera).
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space for a screen of `aspect` (width / height) [Limit: > 0].
    glm::mat4 ProjectionMatrix(float aspect) const;

    // On a screen of `screenSize` pixels (by default the engine input's screen size).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    // The ray from the camera through a screen point (its z is ignored).
    Ray ScreenPointToRay(const glm::vec3& screen, glm::vec2 screenSize) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

protected:
    void EnableStep() override;
    void DisableStep() override;
};

}  // namespace engine
