/*
 * Each frame picks the clip that matches the controller's flight state, then turns the change of
 * heading since the last frame into a roll. The roll goes to the renderer's model rotation, not to
 * the transform the heading is read from.
 */
#include "platform/creature/FlightPose.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/animation/AnimationPlayer.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "platform/creature/DragonController.h"

namespace platform {

namespace {
const auto registration = engine::reflect::Register<FlightPose>("FlightPose")
                              .Field("flyClip", &FlightPose::flyClip)
                              .Field("restClip", &FlightPose::restClip)
                              .Field("bankPerTurn", &FlightPose::bankPerTurn)
                              .Field("maxBank", &FlightPose::maxBank)
                              .Field("bankResponse", &FlightPose::bankResponse);
}  // namespace

float FlightPose::Yaw() const {
    const glm::vec3 forward = transform().forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
}

// Without this start value the first frame would take the whole initial heading for a turn and
// bank for it.
void FlightPose::FirstActivation() {
    m_lastYaw = Yaw();
}

void FlightPose::FrameStep() {
    engine::SceneObject& object = sceneObject();
    const DragonController* controller = object.GetComponent<DragonController>();
    if (engine::AnimationPlayer* player = object.GetComponent<engine::AnimationPlayer>();
        player && controller) {
        const std::string& wanted = controller->flying() ? flyClip : restClip;
        // Asking first keeps a running clip from being started again every frame; when the wanted
        // clip is missing, the current one is left alone.
        if (!player->IsPlaying(wanted) && player->HasClip(wanted)) player->Play(wanted);
    }
    const float delta = engine::Time::Now().deltaTime();
    const float yaw = Yaw();
    if (delta <= 0) return;  // paused: hold the pose
    // Takes the short way round where the yaw wraps: from 179 to -179 the difference is -358,
    // which becomes a turn of 2 degrees.
    const float turned = std::remainder(yaw - m_lastYaw, 360.0f);
    m_lastYaw = yaw;
    // Turning right (the yaw grows) dips the right wing: a negative roll about the forward axis.
    const float target = std::clamp(-turned / delta * bankPerTurn, -maxBank, maxBank);
    // Capping the step at 1 stops a long frame from overshooting. At 0.02 s and a response of 6,
    // the bank covers 0.12 of the gap.
    m_bank += (target - m_bank) * std::min(1.0f, bankResponse * delta);
    if (engine::MeshRenderer* renderer = object.GetComponent<engine::MeshRenderer>())
        renderer->modelRotation.z = m_bank;
}

}  // namespace platform
