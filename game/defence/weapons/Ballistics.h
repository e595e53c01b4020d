#pragma once
// Aiming maths for shots: launch vectors, launch angles, flight times and leading aim points, for straight
// shots (with an optional acceleration along the flight) and for shells on a gravity arc. Angles are in
// degrees; `gravity` is the magnitude of the vertical gravity (> 0), and the forms without it read the
// physics world's. A target out of reach gives a NaN angle, the zero fire vector or the zero aim point.
#include <glm/vec3.hpp>

#include "game/defence/weapons/BallisticModes.h"

namespace ActionGameFramework::Helpers {

class Ballistics {
public:
    using BallisticArcHeight = Projectiles::BallisticArcHeight;

    // Magnitude of the physics world's vertical gravity.
    static float Gravity();

    // Towards the target at `launchSpeed` (0 counts as 0.001).
    static glm::vec3 CalculateLinearFireVector(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                               float launchSpeed);
    static float CalculateLinearFlightTime(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                           float launchSpeed, float acceleration);
    // Where a target moving at `targetVelocity` will be when the shot arrives, refined `precision` times
    // (none below 1).
    static glm::vec3 CalculateLinearLeadingTargetPoint(const glm::vec3& firePosition,
                                                       const glm::vec3& targetPosition,
                                                       const glm::vec3& targetVelocity, float launchSpeed,
                                                       float acceleration, int precision);

    // The velocity that reaches the target when launched at `launchAngle`; zero when that angle cannot.
    static glm::vec3 CalculateBallisticFireVectorFromAngle(const glm::vec3& firePosition,
                                                           const glm::vec3& targetPosition,
                                                           float launchAngle);
    static glm::vec3 CalculateBallisticFireVectorFromAngle(const glm::vec3& firePosition,
                                                           const glm::vec3& targetPosition, float launchAngle,
                                                           float gravity);
    // The velocity of `launchSpeed` on the chosen arc; zero out of reach.
    static glm::vec3 CalculateBallisticFireVectorFromVelocity(const glm::vec3& firePosition,
                                                              const glm::vec3& targetPosition,
                                                              float launchSpeed,
                                                              BallisticArcHeight arcHeight);
    static glm::vec3 CalculateBallisticFireVectorFromVelocity(const glm::vec3& firePosition,
                                                              const glm::vec3& targetPosition,
                                                              float launchSpeed, BallisticArcHeight arcHeight,
                                                              float gravity);
    // The launch angle of the chosen arc at `launchSpeed`; NaN out of reach.
    static float CalculateBallisticFireAngle(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                             float launchSpeed, BallisticArcHeight arcHeight);
    static float CalculateBallisticFireAngle(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                             float launchSpeed, BallisticArcHeight arcHeight, float gravity);
    static float CalculateBallisticFlightTime(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                              float launchSpeed, float fireAngle);
    static float CalculateBallisticFlightTime(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                              float launchSpeed, float fireAngle, float gravity);
    // Leading aim points of a shell; targetPosition unchanged when precision < 2, zero out of reach.
    static glm::vec3 CalculateBallisticLeadingTargetPointWithSpeed(
        const glm::vec3& firePosition, const glm::vec3& targetPosition, const glm::vec3& targetVelocity,
        float launchSpeed, BallisticArcHeight arcHeight, int precision);
    static glm::vec3 CalculateBallisticLeadingTargetPointWithSpeed(
        const glm::vec3& firePosition, const glm::vec3& targetPosition, const glm::vec3& targetVelocity,
        float launchSpeed, BallisticArcHeight arcHeight, float gravity, int precision);
    static glm::vec3 CalculateBallisticLeadingTargetPointWithAngle(
        const glm::vec3& firePosition, const glm::vec3& targetPosition, const glm::vec3& targetVelocity,
        float launchAngle, BallisticArcHeight arcHeight, int precision);
    static glm::vec3 CalculateBallisticLeadingTargetPointWithAngle(
        const glm::vec3& firePosition, const glm::vec3& targetPosition, const glm::vec3& targetVelocity,
        float launchAngle, BallisticArcHeight arcHeight, float gravity, int precision);

    // Unit length, or the zero vector for lengths <= 1e-5.
    static glm::vec3 Normalized(const glm::vec3& vector);
};

}  // namespace ActionGameFramework::Helpers
