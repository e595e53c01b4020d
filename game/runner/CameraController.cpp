/*
 * Following starts with a sequence that waits for a craft, then records it and the camera's offset
 * from it. From then on each late frame step of a run turns craft position plus offset into a
 * target, limits it to the tunnel if there is a road, and moves towards it by damping. A change of
 * character restarts the wait, so the offset is measured anew. Shaking is a separate sequence that
 * jolts the camera around a saved position and puts it back.
 */
#include "game/runner/CameraController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/base/Random.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/runner/CharacterScroller.h"
#include "game/runner/RoadManager.h"
#include "game/runner/RunnerPlay.h"

namespace _Vantor {

namespace {

constexpr const char* kRoadObjectName = "RoadManager";
// Distance kept between the camera and each side wall; ClampedTarget applies it to x only.
constexpr float kWallGap = 0.5f;

// Critically damped approach of `current` to `target` over about `smoothTime` seconds; `velocity` carries
// the motion from one frame to the next.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float delta) {
    // The floor keeps omega finite when smoothTime is set to zero.
    smoothTime = std::max(smoothTime, 1e-4f);
    const float omega = 2.0f / smoothTime;
    const float x = omega * delta;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * delta;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 result = target + (change + temp) * decay;
    // Never overshoot the target.
    if (glm::dot(target - current, result - target) > 0) {
        result = target;
        // Since result now equals target, this sets the velocity to zero, so no leftover motion
        // carries the next frame past the target.
        velocity = (result - target) / std::max(delta, 1e-6f);
    }
    return result;
}

// Draws from the enclosing cube and rejects points outside the ball, which keeps the spread even.
// About half the draws (pi/6) are accepted, so the loop is short on average.
glm::vec3 InsideUnitSphere(engine::Random& random) {
    while (true) {
        const glm::vec3 point{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                              random.Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1.0f) return point;
    }
}

}  // namespace

void CameraController::CreationStep() {
    engine::Component::CreationStep();
    s_Instance.Claim(*this);
}

void CameraController::EnableStep() {
    engine::Component::EnableStep();
    // The event is static and the handler captures this, so DisableStep has to remove it. The
    // character number is ignored because WaitForCraft looks the craft up itself.
    CharacterScroller::CharacterChanged.Add(this, [this](std::int32_t) { RestartFollowing(); });
}

void CameraController::DisableStep() {
    CharacterScroller::CharacterChanged.RemoveAll(this);
    engine::Component::DisableStep();
}

void CameraController::FirstActivation() {
    engine::Component::FirstActivation();
    RestartFollowing();
}

void CameraController::RestartFollowing() {
    // Stops the earlier wait first, so two quick changes of character do not leave two sequences
    // recording an offset.
    if (m_waiting) StopSequence(m_waiting);
    m_waiting = StartSequence(WaitForCraft());
}

engine::Sequence CameraController::WaitForCraft() {
    co_await engine::WaitEndOfFrame();
    co_await engine::WaitUntil([] { return CurrentCraft() != nullptr; });
    engine::SceneObject* craft = CurrentCraft();
    // The craft and its offset are set with no wait between them, so Follow cannot pair a new
    // craft with the old offset. Wherever the camera stands at this moment fixes the offset.
    playerTransform = craft;
    originalDistance = transform().position() - craft->transform().position();
}

glm::vec3 CameraController::ClampedTarget(const glm::vec3& craft, const glm::vec3& offset, float tunnelWidth,
                                          float tunnelHeight) {
    glm::vec3 target = craft + offset;
    // A tunnel 10 wide gives 10 / 2 - 0.5 = 4.5, so x stays within -4.5 to 4.5. For widths under 1
    // the result is held at 0, because std::clamp needs its low bound not above its high one.
    const float halfX = std::max(tunnelWidth / 2 - kWallGap, 0.0f);
    target.x = std::clamp(target.x, -halfX, halfX);
    // Limits y to the middle half of the height: 8 high gives -2 to 2. Both ranges are centred on
    // zero, and z is left alone.
    target.y = std::clamp(target.y, -tunnelHeight / 4, tunnelHeight / 4);
    return target;
}

void CameraController::LateFrameStep() {
    if (RunnerPlaying() && playerTransform) Follow();
}

void CameraController::Follow() {
    const glm::vec3 craft = playerTransform->transform().position();
    glm::vec3 target = craft + originalDistance;
    const RoadManager* road = RoadManager::Instance();
    if (road && engine::Engine::Current().scenes().Find(kRoadObjectName)) {
        glm::vec3 position = transform().position();
        // With a road, z is set at once and equals the target's z, so damping works on x and y
        // while the distance along the tunnel stays exact. Without one, all three axes are damped.
        position.z = target.z;
        transform().SetPosition(position);
        target = ClampedTarget(craft, originalDistance, road->tunnelWidth, road->tunnelHeight);
    }
    const float delta = engine::Time::Now().deltaTime();
    transform().SetPosition(SmoothDamp(transform().position(), target, velocity, smoothTime, delta));
}

// Jumps straight to the follow offset, with neither damping nor tunnel limits.
void CameraController::FixPosition() {
    if (playerTransform) transform().SetPosition(playerTransform->transform().position() + originalDistance);
}

void CameraController::ShakeCamera() {
    // Must be saved before the sequence starts, since Shake places each jolt around it and ends on
    // it.
    originalPos = transform().position();
    currentShakeDuration = shakeDuration;
    StartSequence(Shake());
}

engine::Sequence CameraController::Shake() {
    engine::Random& random = engine::Random::Global();
    while (currentShakeDuration > 0) {
        // Each jolt is measured from the saved position, not the previous jolt, so the camera
        // stays within shakeAmount of it and does not drift.
        transform().SetPosition(originalPos + InsideUnitSphere(random) * shakeAmount);
        // decreaseFactor scales the countdown: a duration of 0.5 lasts half a second at factor 1
        // and a quarter at 2.
        currentShakeDuration -= engine::Time::Now().deltaTime() * decreaseFactor;
        co_await engine::WaitNextFrame();
    }
    transform().SetPosition(originalPos);
}

namespace {
const auto registration = engine::reflect::Register<CameraController>("_Vantor::CameraController")
                              .Field("playerTransform", &CameraController::playerTransform)
                              .Field("velocity", &CameraController::velocity)
                              .Field("originalDistance", &CameraController::originalDistance)
                              .Field("timeLast", &CameraController::timeLast)
                              .Field("smoothTime", &CameraController::smoothTime)
                              .Field("shakeDuration", &CameraController::shakeDuration)
                              .Field("shakeAmount", &CameraController::shakeAmount)
                              .Field("decreaseFactor", &CameraController::decreaseFactor)
                              .Field("originalPos", &CameraController::originalPos)
                              .Field("currentShakeDuration", &CameraController::currentShakeDuration)
                              .Field("currentDistance", &CameraController::currentDistance)
                              .Operation("ShakeCamera", &CameraController::ShakeCamera)
                              .Operation("FixPosition", &CameraController::FixPosition);
}  // namespace

}  // namespace _Vantor
