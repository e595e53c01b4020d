/*
 * Solves where and how to shoot so that a projectile meets its target, without keeping any state
 * between calls. The arc functions split the problem into a horizontal distance and a height
 * difference, solve it in that vertical plane, and RaisedVector turns the resulting angle and
 * speed back into a 3D velocity. The leading functions build on these: they estimate the flight
 * time to a point, move the point to where the target will be by then, and repeat. Failure travels
 * as NaN or a zero vector, so callers have to test for it before using a result.
 */
#include "game/defence/weapons/Ballistics.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace ActionGameFramework::Helpers {

namespace {

constexpr glm::vec3 kWorldUp{0, 1, 0};
constexpr glm::vec3 kWorldForward{0, 0, 1};
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

float HorizontalDistance(const glm::vec3& from, const glm::vec3& to) {
    return glm::length(glm::vec3(to.x - from.x, 0, to.z - from.z));
}

// A horizontal distance this small means the target is straight above or below.
bool IsZeroDistance(float d) {
    // The relative term is far below |d| itself, so the fixed term decides: exactly 0 passes,
    // while even 1e-40 still counts as a distance.
    return std::fabs(d) < std::max(1e-6f * std::fabs(d), std::numeric_limits<float>::denorm_min() * 8);
}

// `speed` along the direction `angle` degrees above the horizontal direction to the target.
glm::vec3 RaisedVector(const glm::vec3& firePosition, const glm::vec3& targetPosition, float angle,
                       float speed) {
    glm::vec3 flat(targetPosition.x - firePosition.x, 0, targetPosition.z - firePosition.z);
    // Straight above or below there is no heading to normalise, so world forward stands in; at 90
    // or -90 degrees the heading no longer matters.
    const glm::vec3 forward =
        HorizontalDistance(firePosition, targetPosition) <= 0 ? kWorldForward : Ballistics::Normalized(flat);
    // The order of the cross product makes positive angles raise the shot; swapped, they would
    // lower it. Facing along z, 30 degrees at speed 10 gives about (0, 5, 8.66).
    const glm::vec3 axis = glm::cross(forward, kWorldUp);
    const glm::quat raise = glm::angleAxis(glm::radians(angle), Ballistics::Normalized(axis));
    return Ballistics::Normalized(raise * forward) * speed;
}

}  // namespace

float Ballistics::Gravity() {
    // Only the vertical part counts, and its sign is dropped because the formulas below already
    // treat gravity as pulling down.
    return std::fabs(engine::PhysicsWorld::Current().gravity().y);
}

glm::vec3 Ballistics::Normalized(const glm::vec3& vector) {
    const float length = glm::length(vector);
    // The cut-off avoids dividing by a length of zero, which would spread NaN into velocities and
    // rotations.
    return length <= 1e-5f ? glm::vec3(0.0f) : vector / length;
}

glm::vec3 Ballistics::CalculateLinearFireVector(const glm::vec3& firePosition,
                                                const glm::vec3& targetPosition, float launchSpeed) {
    // A speed of exactly zero would give a zero vector and lose the direction to the target.
    const float speed = launchSpeed == 0 ? 0.001f : launchSpeed;
    return Normalized(targetPosition - firePosition) * speed;
}

float Ballistics::CalculateLinearFlightTime(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                            float launchSpeed, float acceleration) {
    const float distance = glm::length(targetPosition - firePosition);
    const float v = launchSpeed;
    // Solves distance = v*t + acceleration*t*t/2 in a form that never divides by the acceleration,
    // so 0 is allowed and gives distance / v. From rest with acceleration 2, a distance of 100
    // takes 200 / 20 = 10. Speed and acceleration must not both be 0.
    return 2 * distance / (std::sqrt(v * v + 2 * acceleration * distance) + v);
}

glm::vec3 Ballistics::CalculateLinearLeadingTargetPoint(const glm::vec3& firePosition,
                                                        const glm::vec3& targetPosition,
                                                        const glm::vec3& targetVelocity, float launchSpeed,
                                                        float acceleration, int precision) {
    glm::vec3 point = targetPosition;
    for (int i = 0; i < precision; ++i) {
        const float time = CalculateLinearFlightTime(firePosition, point, launchSpeed, acceleration);
        // Each pass starts again from the target's present position, so the offsets do not add up.
        // A target 10 away fleeing at 5 from an unaccelerated shot of speed 10 gives 15, then
        // 17.5, closing in on the true meeting point at 20.
        point = targetPosition + targetVelocity * time;
    }
    return point;
}

glm::vec3 Ballistics::CalculateBallisticFireVectorFromAngle(const glm::vec3& firePosition,
                                                            const glm::vec3& targetPosition,
                                                            float launchAngle) {
    return CalculateBallisticFireVectorFromAngle(firePosition, targetPosition, launchAngle, Gravity());
}

glm::vec3 Ballistics::CalculateBallisticFireVectorFromAngle(const glm::vec3& firePosition,
                                                            const glm::vec3& targetPosition,
                                                            float launchAngle, float gravity) {
    const float d = HorizontalDistance(firePosition, targetPosition);
    const float dropToTarget = firePosition.y - targetPosition.y;
    // The angle has to lie strictly between -90 and 90 degrees, since the speed formula below
    // needs a positive cosine.
    const float alpha = glm::radians(launchAngle);
    const float q = 2 * std::cos(alpha) * dropToTarget + 2 * std::sin(alpha) * d;
    // Here the target lies on or above the straight line of fire. Gravity bends the path below
    // that line, so no speed can reach it.
    if (q <= 0) return glm::vec3(0.0f);
    // With 45 degrees, gravity 10 and a target 10 away at the same height, q is about 14.14 and
    // the speed comes out as 10.
    const float speed = std::sqrt(1 / std::cos(alpha)) * std::sqrt(gravity) * d / std::sqrt(q);
    return RaisedVector(firePosition, targetPosition, launchAngle, speed);
}

glm::vec3 Ballistics::CalculateBallisticFireVectorFromVelocity(const glm::vec3& firePosition,
                                                               const glm::vec3& targetPosition,
                                                               float launchSpeed,
                                                               BallisticArcHeight arcHeight) {
    return CalculateBallisticFireVectorFromVelocity(firePosition, targetPosition, launchSpeed, arcHeight,
                                                    Gravity());
}

glm::vec3 Ballistics::CalculateBallisticFireVectorFromVelocity(const glm::vec3& firePosition,
                                                               const glm::vec3& targetPosition,
                                                               float launchSpeed,
                                                               BallisticArcHeight arcHeight, float gravity) {
    const float angle =
        CalculateBallisticFireAngle(firePosition, targetPosition, launchSpeed, arcHeight, gravity);
    // Caught here because a NaN angle would otherwise end up in each part of the velocity.
    if (std::isnan(angle)) return glm::vec3(0.0f);
    return RaisedVector(firePosition, targetPosition, angle, launchSpeed);
}

float Ballistics::CalculateBallisticFireAngle(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                              float launchSpeed, BallisticArcHeight arcHeight) {
    return CalculateBallisticFireAngle(firePosition, targetPosition, launchSpeed, arcHeight, Gravity());
}

float Ballistics::CalculateBallisticFireAngle(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                              float launchSpeed, BallisticArcHeight arcHeight,
                                              float gravity) {
    const float d = HorizontalDistance(firePosition, targetPosition);
    const float rise = targetPosition.y - firePosition.y;
    // The general formula divides by the distance, so vertical shots are settled first. The 90
    // degrees is returned without checking that the speed can climb that high;
    // CalculateBallisticFlightTime then yields NaN when it cannot.
    if (IsZeroDistance(d)) {
        if (arcHeight == BallisticArcHeight::UseHigh || arcHeight == BallisticArcHeight::PreferHigh ||
            rise > 0)
            return 90;
        if (rise < 0) return -90;
    }
    const float v2 = launchSpeed * launchSpeed;
    // The value under the root turns negative out of reach, which makes both angles NaN. With
    // speed 20, gravity 10 and level ground, a distance of 20 gives a root of about 346 and angles
    // of 75 and 15 degrees, while a distance of 50 gives NaN.
    const float root = std::sqrt(v2 * v2 - gravity * (gravity * d * d + 2 * rise * v2));
    const float high = std::atan((v2 + root) / (gravity * d));
    const float low = std::atan((v2 - root) / (gravity * d));
    if (std::isnan(high) && std::isnan(low)) return kNaN;
    float chosen = kNaN;
    // Out of reach both arcs fail together, so the fallbacks matter only when a single quotient is
    // undefined. At zero distance and equal height the low one is 0/0: PreferLow then takes the
    // high arc, and UseLow yields NaN.
    switch (arcHeight) {
        case BallisticArcHeight::UseHigh:
            chosen = high;
            break;
        case BallisticArcHeight::UseLow:
            chosen = low;
            break;
        case BallisticArcHeight::PreferHigh:
            chosen = std::isnan(high) ? low : high;
            break;
        case BallisticArcHeight::PreferLow:
            chosen = std::isnan(low) ? high : low;
            break;
    }
    return glm::degrees(chosen);
}

float Ballistics::CalculateBallisticFlightTime(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                               float launchSpeed, float fireAngle) {
    return CalculateBallisticFlightTime(firePosition, targetPosition, launchSpeed, fireAngle, Gravity());
}

float Ballistics::CalculateBallisticFlightTime(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                               float launchSpeed, float fireAngle, float gravity) {
    const float angle = glm::radians(fireAngle);
    const float v = launchSpeed;
    const float dropToTarget = firePosition.y - targetPosition.y;
    const float sine = std::sin(angle);
    const float apexTime = v * sine / gravity;
    // The shell passes the target's height at two moments, equally far before and after the apex.
    // The root is NaN when the apex stays below the target.
    const float spread = std::sqrt(2 * gravity * dropToTarget + v * v * sine * sine) / gravity;
    const float rising = apexTime - spread;
    const float falling = apexTime + spread;
    // For a target level with or below the launch point the first crossing is at or before launch,
    // so only the falling one counts.
    if (rising <= 0) return falling;
    const float d = HorizontalDistance(firePosition, targetPosition);
    const float horizontalSpeed = v * std::cos(angle);
    const float risingMiss = std::fabs(horizontalSpeed * rising - d);
    const float fallingMiss = std::fabs(horizontalSpeed * falling - d);
    // A higher target can be met on the way up or down, and the horizontal distance tells which.
    // At speed 20, 30 degrees and gravity 10, a height of 3.75 is crossed at 0.5 and 1.5, about
    // 8.7 and 26 away; a target near 8.7 gets 0.5.
    return risingMiss < fallingMiss ? rising : falling;
}

glm::vec3 Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
    const glm::vec3& firePosition, const glm::vec3& targetPosition, const glm::vec3& targetVelocity,
    float launchSpeed, BallisticArcHeight arcHeight, int precision) {
    return CalculateBallisticLeadingTargetPointWithSpeed(firePosition, targetPosition, targetVelocity,
                                                         launchSpeed, arcHeight, Gravity(), precision);
}

glm::vec3 Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
    const glm::vec3& firePosition, const glm::vec3& targetPosition, const glm::vec3& targetVelocity,
    float launchSpeed, BallisticArcHeight arcHeight, float gravity, int precision) {
    if (precision < 2) return targetPosition;
    glm::vec3 point = targetPosition;
    for (int i = 0; i < precision; ++i) {
        // Solved anew on each pass, because moving the aim point changes the angle and with it the
        // flight time.
        const float angle = CalculateBallisticFireAngle(firePosition, point, launchSpeed, arcHeight, gravity);
        if (std::isnan(angle)) return glm::vec3(0.0f);
        const float time = CalculateBallisticFlightTime(firePosition, point, launchSpeed, angle, gravity);
        // Reached with a valid angle when the point is straight overhead but higher than the shell
        // can climb.
        if (std::isnan(time)) return glm::vec3(0.0f);
        point = targetPosition + targetVelocity * time;
    }
    // This last point has not been tested for reach itself; the fire vector functions make that
    // test again when the shell is launched.
    return point;
}

glm::vec3 Ballistics::CalculateBallisticLeadingTargetPointWithAngle(
    const glm::vec3& firePosition, const glm::vec3& targetPosition, const glm::vec3& targetVelocity,
    float launchAngle, BallisticArcHeight arcHeight, int precision) {
    return CalculateBallisticLeadingTargetPointWithAngle(firePosition, targetPosition, targetVelocity,
                                                         launchAngle, arcHeight, Gravity(), precision);
}

// The arc is fixed by the angle, so the arc preference has no say here.
glm::vec3 Ballistics::CalculateBallisticLeadingTargetPointWithAngle(const glm::vec3& firePosition,
                                                                    const glm::vec3& targetPosition,
                                                                    const glm::vec3& targetVelocity,
                                                                    float launchAngle, BallisticArcHeight,
                                                                    float gravity, int precision) {
    if (precision < 2) return targetPosition;
    glm::vec3 point = targetPosition;
    for (int i = 0; i < precision; ++i) {
        const glm::vec3 fireVector =
            CalculateBallisticFireVectorFromAngle(firePosition, point, launchAngle, gravity);
        // With the angle fixed, the speed is what changes from pass to pass. At 45 degrees and
        // gravity 10, a target 10 away fleeing at 1 needs speed 10 and a flight of 1.41, which
        // moves the point to 11.41; the next pass gives about 11.51.
        const float speed = glm::length(fireVector);
        // Written as a negation so that a NaN speed is turned away together with zero.
        if (!(speed > 0)) return glm::vec3(0.0f);  // the angle cannot reach this point
        const float time = CalculateBallisticFlightTime(firePosition, point, speed, launchAngle, gravity);
        if (std::isnan(time)) return glm::vec3(0.0f);
        point = targetPosition + targetVelocity * time;
    }
    return point;
}

}  // namespace ActionGameFramework::Helpers
