#pragma once
// The camera of a defence level: it looks down on a focus point of the ground from a fixed pitch and yaw,
// and the player pans (moves the focus) and zooms (changes the distance). However it is moved, and on any
// screen shape, the ground it shows stays inside the level's bounds: the rig pulls the focus back and
// zooms in as far as it must. It drives the transform of its own object, which carries the camera.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Camera;
}

namespace TowerDefense::Input {

class DefenceCameraRig : public engine::Component {
public:
    // The level's ground in world x and z: the view never shows beyond it. [Limit: boundsMin < boundsMax]
    glm::vec2 boundsMin{-15, -15};
    glm::vec2 boundsMax{15, 15};
    // The ground point at the centre of the view; its y is the ground's height.
    glm::vec3 focus{0, 0, 0};
    // From the camera to the focus, world units. [Limit: 0 < minDistance <= maxDistance]
    float distance = 20;
    float minDistance = 8;
    float maxDistance = 30;
    // Degrees below the horizon the camera looks (it must see the ground at the top of the screen), and
    // the compass direction it faces.
    float pitch = 55;
    float yaw = 0;

    // Moves the view as if the ground were dragged by `screenDelta` pixels (x right, y up).
    void Pan(glm::vec2 screenDelta);
    // Multiplies the distance by `factor` [Limit: > 0]: below 1 zooms in.
    void Zoom(float factor);
    // Pulls focus and distance back inside their limits and places the camera.
    void Apply();

protected:
    void CreationStep() override;
    // The screen may have changed shape: the same view may show more of the world.
    void LateFrameStep() override;

private:
    static const engine::reflect::Register<DefenceCameraRig> s_registration;

    // The ground seen at distance 1, relative to the focus: the x-z box around the four screen corners.
    // False when a corner looks at or above the horizon.
    bool UnitFootprint(const engine::Camera& camera, float aspect, glm::vec2& low, glm::vec2& high) const;
    void ClampToBounds(const engine::Camera& camera);

    bool m_ReportedHorizon = false;
};

}  // namespace TowerDefense::Input
