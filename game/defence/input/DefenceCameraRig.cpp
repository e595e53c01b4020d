/*
 * Places the camera from focus, distance, pitch and yaw. Pan and Zoom only alter focus or distance
 * and then call Apply, which repairs the limits, fits the view into the bounds and writes the
 * transform. The fit scales the ground footprint computed for distance 1, so it needs no
 * iteration. Apply also runs at creation and late in every frame, which undoes any outside change
 * to the transform.
 */
#include "game/defence/input/DefenceCameraRig.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"

namespace TowerDefense::Input {

const engine::reflect::Register<DefenceCameraRig> DefenceCameraRig::s_registration =
    engine::reflect::Register<DefenceCameraRig>("TowerDefense::Input::DefenceCameraRig")
        .Field("boundsMin", &DefenceCameraRig::boundsMin)
        .Field("boundsMax", &DefenceCameraRig::boundsMax)
        .Field("focus", &DefenceCameraRig::focus)
        .Field("distance", &DefenceCameraRig::distance)
        .Field("minDistance", &DefenceCameraRig::minDistance)
        .Field("maxDistance", &DefenceCameraRig::maxDistance)
        .Field("pitch", &DefenceCameraRig::pitch)
        .Field("yaw", &DefenceCameraRig::yaw);

namespace {
glm::quat Facing(float pitch, float yaw) {
    return engine::Transform::FromEuler({pitch, yaw, 0});
}

// Tangent of half the camera's vertical field of view.
float HalfTan(const engine::Camera& camera) {
    // The clamp keeps the angle clear of 0 and 180 degrees, so the tangent stays positive and
    // finite; a 60 degree field gives about 0.577.
    return std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
}

float Aspect() {
    const glm::vec2 screen = engine::Input::CurrentScreenSize();
    return screen.x / screen.y;
}
}  // namespace

void DefenceCameraRig::CreationStep() {
    Apply();
}

void DefenceCameraRig::LateFrameStep() {
    Apply();
}

void DefenceCameraRig::Pan(glm::vec2 screenDelta) {
    const engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera || screenDelta == glm::vec2(0)) return;
    const glm::quat facing = Facing(pitch, yaw);
    const glm::vec3 right = facing * glm::vec3(1, 0, 0);
    glm::vec3 ahead = facing * glm::vec3(0, 0, 1);
    ahead.y = 0;
    // Looking straight down, the forward direction has no ground part to normalize, so the
    // camera's up direction serves as the way ahead.
    if (glm::length(ahead) < 1e-4f) ahead = facing * glm::vec3(0, 1, 0);
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    // One pixel at the focus covers this much ground across the screen; along it, the tilt stretches it.
    const float perPixel = 2 * distance * HalfTan(*camera) / engine::Input::CurrentScreenSize().y;
    // At pitch 55 the sine is 0.819 and a vertical pixel covers about 1.22 times the ground of a
    // horizontal one. The floor of 0.1 caps the factor at 10 for shallow pitches.
    const float stretch = 1 / std::max(std::sin(glm::radians(pitch)), 0.1f);
    // Subtracted because the focus moves against the drag: pulling the ground right shifts the
    // view left.
    focus -= (right * screenDelta.x + ahead * (screenDelta.y * stretch)) * perPixel;
    Apply();
}

void DefenceCameraRig::Zoom(float factor) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // factors.
    if (!(factor > 0) || factor == 1) return;
    distance *= factor;
    Apply();
}

void DefenceCameraRig::Apply() {
    // The limits are put in order before the clamp, since std::clamp requires its lower bound not
    // to exceed the upper one.
    minDistance = std::max(minDistance, 0.01f);
    maxDistance = std::max(maxDistance, minDistance);
    distance = std::clamp(distance, minDistance, maxDistance);
    // Runs after the distance clamp, so the bounds have the last word and may bring the camera
    // closer than minDistance. It must precede the placement below, which uses the corrected focus
    // and distance.
    if (const engine::Camera* camera = GetComponent<engine::Camera>()) ClampToBounds(*camera);
    const glm::quat facing = Facing(pitch, yaw);
    transform().SetPosition(focus - facing * glm::vec3(0, 0, 1) * distance);
    transform().SetRotation(facing);
}

bool DefenceCameraRig::UnitFootprint(const engine::Camera& camera, float aspect, glm::vec2& low,
                                     glm::vec2& high) const {
    const glm::quat facing = Facing(pitch, yaw);
    const glm::vec3 forward = facing * glm::vec3(0, 0, 1);
    const float tanV = HalfTan(camera);
    const float tanH = tanV * aspect;
    // The box starts inside out, so the first corner sets both ends.
    low = glm::vec2(INFINITY);
    high = glm::vec2(-INFINITY);
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            const glm::vec3 ray = facing * glm::vec3(sx * tanH, sy * tanV, 1);
            // A ray that is level or rising never meets the ground ahead, and dividing by a y near
            // zero would blow the offset up.
            if (ray.y > -1e-4f) return false;
            // From a camera 1 unit behind the focus, where this corner's ray meets the focus's ground.
            const glm::vec3 offset = -forward + ray * (forward.y / ray.y);
            low = glm::min(low, glm::vec2(offset.x, offset.z));
            high = glm::max(high, glm::vec2(offset.x, offset.z));
        }
    }
    return true;
}

void DefenceCameraRig::ClampToBounds(const engine::Camera& camera) {
    const glm::vec2 lowBound = glm::min(boundsMin, boundsMax), highBound = glm::max(boundsMin, boundsMax);
    glm::vec2 low, high;
    // With the horizon in view the footprint has no finite size, so only the focus point is held
    // inside the bounds. The flag limits the error to one report per rig, as Apply runs every
    // frame.
    if (!UnitFootprint(camera, Aspect(), low, high)) {
        if (!m_ReportedHorizon)
            engine::log::Error("Camera rig {} sees the horizon at pitch {}: pitch it further down",
                               sceneObject().path(), pitch);
        m_ReportedHorizon = true;
        focus.x = std::clamp(focus.x, lowBound.x, highBound.x);
        focus.z = std::clamp(focus.z, lowBound.y, highBound.y);
        return;
    }
    // The footprint grows with the distance: no farther than the bounds allow on either axis.
    const glm::vec2 room = highBound - lowBound, unit = high - low;
    // With 30 units of room and a unit footprint 1.5 wide, the distance can be at most 20. The y
    // of these vectors is world z.
    distance = std::min({distance, room.x / unit.x, room.y / unit.y});
    // Shifts each bound by the scaled footprint edge: bounds of -15 and 15 with edges of -0.8 and
    // 0.8 at distance 10 leave the focus between -7 and 7.
    const glm::vec2 lowFocus = lowBound - low * distance, highFocus = highBound - high * distance;
    // When the footprint just fills the room both ends coincide, and rounding can put the high one
    // slightly below the low one; the max keeps the clamp range valid.
    focus.x = std::clamp(focus.x, lowFocus.x, std::max(lowFocus.x, highFocus.x));
    focus.z = std::clamp(focus.z, lowFocus.y, std::max(lowFocus.y, highFocus.y));
}

}  // namespace TowerDefense::Input
