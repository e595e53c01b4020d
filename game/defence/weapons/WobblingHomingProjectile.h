#pragma once
// A homing missile that first wanders: for a random time in `wobbleTimeRange` its velocity is turned every
// frame by a small wobble that drifts between random angles, then it turns onto its target over
// `turningTime` seconds and homes in from there on.
#include <cstdint>

#include <glm/vec2.hpp>

#include "game/defence/weapons/HomingLinearProjectile.h"

namespace ActionGameFramework::Projectiles {

class WobblingHomingProjectile : public HomingLinearProjectile {
public:
    enum class State : std::int32_t { Wobbling = 0, Turning = 1, Targeting = 2 };

    glm::vec2 wobbleTimeRange{1, 2};
    float wobbleDirectionChangeSpeed = 4;
    float wobbleMagnitude = 7;  // degrees about each of two axes
    float turningTime = 0.5f;

    State state() const { return m_State; }
    float wobbleDuration() const { return m_WobbleDuration; }

protected:
    void Fire(const glm::vec3& firingVector) override;
    void FrameStep() override;

private:
    glm::vec3 RandomWobble() const;
    void Wobble(float deltaTime);
    void Turn(float deltaTime);

    State m_State = State::Wobbling;
    float m_CurrentWobbleTime = 0;
    float m_WobbleDuration = 0;
    float m_CurrentTurnTime = 0;
    float m_WobbleChangeTime = 0;
    glm::vec3 m_WobbleVector{0.0f};
    glm::vec3 m_TargetWobbleVector{0.0f};
    static const engine::reflect::Register<WobblingHomingProjectile> s_registration;
};

}  // namespace ActionGameFramework::Projectiles
