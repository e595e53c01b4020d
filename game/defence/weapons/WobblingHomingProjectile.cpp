/*
 * Flies a homing missile through three phases, held in m_State: wobbling, turning, targeting. Fire
 * draws the first wobble and its duration, FrameStep runs the step of the current phase, and
 * Wobble and Turn move the state on when their time is up. The last phase is left entirely to the
 * base class's homing step.
 */
#include "game/defence/weapons/WobblingHomingProjectile.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Random.h"
#include "engine/loop/Time.h"

namespace ActionGameFramework::Projectiles {

namespace {
const auto& stateNames = engine::reflect::RegisterEnum<WobblingHomingProjectile::State>(
    "ActionGameFramework::Projectiles::WobblingHomingProjectile::State",
    {{"Wobbling", WobblingHomingProjectile::State::Wobbling},
     {"Turning", WobblingHomingProjectile::State::Turning},
     {"Targeting", WobblingHomingProjectile::State::Targeting}});
}

const engine::reflect::Register<WobblingHomingProjectile> WobblingHomingProjectile::s_registration =
    engine::reflect::Register<WobblingHomingProjectile>(
        "ActionGameFramework::Projectiles::WobblingHomingProjectile")
        .Base<HomingLinearProjectile>()
        .Field("wobbleTimeRange", &WobblingHomingProjectile::wobbleTimeRange)
        .Field("wobbleDirectionChangeSpeed", &WobblingHomingProjectile::wobbleDirectionChangeSpeed)
        .Field("wobbleMagnitude", &WobblingHomingProjectile::wobbleMagnitude)
        .Field("turningTime", &WobblingHomingProjectile::turningTime)
        .Field("m_State", &WobblingHomingProjectile::m_State);

// Pitch and yaw are drawn independently, so with a magnitude of 7 each lies between -7 and 7
// degrees; roll stays 0.
glm::vec3 WobblingHomingProjectile::RandomWobble() const {
    engine::Random& random = engine::Random::Global();
    const float pitch = random.Range(-wobbleMagnitude, wobbleMagnitude);
    const float yaw = random.Range(-wobbleMagnitude, wobbleMagnitude);
    return {pitch, yaw, 0};
}

void WobblingHomingProjectile::Fire(const glm::vec3& firingVector) {
    m_TargetWobbleVector = RandomWobble();
    m_WobbleDuration = engine::Random::Global().Range(wobbleTimeRange.x, wobbleTimeRange.y);
    HomingLinearProjectile::Fire(firingVector);
    m_State = State::Wobbling;
    m_CurrentWobbleTime = 0;
}

void WobblingHomingProjectile::FrameStep() {
    if (!m_Fired) return;
    // Without a target there is nothing to turn towards, so the base step takes over in whatever
    // phase the missile is; the phase and its clocks stand still meanwhile.
    if (!m_HomingTarget) {
        HomingFrameStep();
        return;
    }
    const float deltaTime = engine::Time::Now().deltaTime();
    switch (m_State) {
        case State::Wobbling:
            Wobble(deltaTime);
            break;
        case State::Turning:
            Turn(deltaTime);
            break;
        case State::Targeting:
            HomingFrameStep();
            break;
    }
}

void WobblingHomingProjectile::Wobble(float deltaTime) {
    m_CurrentWobbleTime += deltaTime;
    // The switch takes effect on the next frame; this one still finishes its wobble below.
    if (m_CurrentWobbleTime >= m_WobbleDuration) {
        m_State = State::Turning;
        m_CurrentTurnTime = 0;
    }
    // This runs from 0 to 1 and doubles as the blend weight. At speed 4 a new target comes about
    // every 0.25 seconds; with 0.02 second frames the weight grows 0.08, 0.16 and so on, so a 7
    // degree yaw target gives 0.56 degrees, then about 1.59.
    m_WobbleChangeTime += deltaTime * wobbleDirectionChangeSpeed;
    if (m_WobbleChangeTime >= 1) {
        m_WobbleChangeTime = 0;
        m_TargetWobbleVector = RandomWobble();
        m_WobbleVector = glm::vec3(0.0f);
    }
    m_WobbleVector += (m_TargetWobbleVector - m_WobbleVector) * std::clamp(m_WobbleChangeTime, 0.0f, 1.0f);
    const glm::vec3 turned = engine::Transform::FromEuler(m_WobbleVector) * velocity();
    SetVelocity(turned);
    FaceAlong(turned);
}

void WobblingHomingProjectile::Turn(float deltaTime) {
    m_CurrentTurnTime += deltaTime;
    const glm::vec3 heading = GetHeading();
    if (glm::length(heading) > 0) {
        const glm::quat from = transform().rotation();
        glm::quat to = engine::Transform::LookRotation(heading);
        if (glm::dot(from, to) < 0) to = -to;  // blend the short way round
        // The blend starts from the current rotation, not the one the turn began with, so the turn
        // speeds up. With turningTime 0.5 and 0.1 second frames the fractions are 0.2, 0.4, 0.6,
        // 0.8 and 1, and the last lands exactly on the heading as the state becomes Targeting.
        const float fraction = std::clamp(m_CurrentTurnTime / turningTime, 0.0f, 1.0f);
        transform().SetRotation(glm::normalize(from * (1 - fraction) + to * fraction));
    }
    SetVelocity(transform().forward() * currentSpeed());
    if (m_CurrentTurnTime >= turningTime) m_State = State::Targeting;
}

}  // namespace ActionGameFramework::Projectiles
