#pragma once
// A third-person rig: keeps its object (the camera) behind and above a target, looking at a point just
// above it, and eases towards that place so that turns of the target swing the view smoothly.
#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class FollowCamera : public Component {
public:
    Ref<SceneObject> target;
    // World units behind and above the target.
    float distance = 9.0f;
    float height = 3.5f;
    // Height above the target's position that the camera looks at.
    float lookHeight = 1.0f;
    // How fast the camera closes in on its place: the fraction left after one second is e^-smoothing.
    // 0: it jumps there every frame.
    float smoothing = 6.0f;

    // Moves the camera to its place at once (after a teleport of the target, at the start of a level).
    void SnapToTarget();

protected:
    void FirstActivation() override;
    void LateFrameStep() override;

private:
    glm::vec3 PlaceBehind() const;
    void Look();
};

}  // namespace engine
