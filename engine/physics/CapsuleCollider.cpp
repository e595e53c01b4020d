/*
 * Builds capsule shapes for Bullet and answers nearest-point requests from the same scaled sizes.
 * Setters store absolute values and report the change through ShapeChanged. The fields are also
 * registered for reflection and may hold values no setter checked, so ScaledSizes takes absolute
 * values again and falls back to Y for a bad direction.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/physics/BulletParts.h"

namespace engine {

namespace {
constexpr float kMinRadius = 1e-3f;
}

const reflect::Register<CapsuleCollider> CapsuleCollider::s_registration =
    reflect::Register<CapsuleCollider>("engine::CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::m_radius)
        .Field("height", &CapsuleCollider::m_height)
        .Field("direction", &CapsuleCollider::m_direction);

void CapsuleCollider::SetRadius(float radius) {
    m_radius = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2)
        throw ArgumentOutOfRangeError("A capsule's direction is 0 (X), 1 (Y) or 2 (Z)", "axis");
    m_direction = axis;
    ShapeChanged();
}

// With radius 0.5, height 2, direction Y and scale (1, 3, 2), the cross scale is 2, so the radius
// is 1 and the half segment 2 * 3 * 0.5 - 1 = 2. `scale` must hold absolute values.
void CapsuleCollider::ScaledSizes(const glm::vec3& scale, float& radius, float& halfSegment) const {
    const int axis = m_direction >= 0 && m_direction <= 2 ? m_direction : Y;
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    radius = std::abs(m_radius) * across;
    halfSegment = std::max(0.0f, std::abs(m_height) * scale[axis] * 0.5f - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    if (m_direction < X || m_direction > Z)
        log::Error("The capsule collider on '{}' has direction {}; it lies along Y (0 is X, 1 Y, 2 Z)",
                   name(), m_direction);
    float radius = 0, halfSegment = 0;
    ScaledSizes(scale, radius, halfSegment);
    radius = std::max(radius, kMinRadius);
    // Bullet takes the distance between the end centres as the height, not the full height. The
    // default case also catches directions out of range, in step with ScaledSizes.
    switch (m_direction) {
        case X:
            return std::make_unique<btCapsuleShapeX>(radius, 2 * halfSegment);
        case Z:
            return std::make_unique<btCapsuleShapeZ>(radius, 2 * halfSegment);
        default:
            return std::make_unique<btCapsuleShape>(radius, 2 * halfSegment);
    }
}

glm::vec3 CapsuleCollider::ClosestPointInFrame(const glm::vec3& point, const glm::vec3& scale) const {
    float radius = 0, halfSegment = 0;
    ScaledSizes(scale, radius, halfSegment);
    const int axis = m_direction >= 0 && m_direction <= 2 ? m_direction : Y;
    glm::vec3 onSegment(0.0f);
    onSegment[axis] = std::clamp(point[axis], -halfSegment, halfSegment);
    const glm::vec3 away = point - onSegment;
    const float distance = glm::length(away);
    // The radius is not negative, so the division is reached only with a distance above zero. With
    // radius 0.5 and distance 2, `away` shrinks to a quarter.
    return distance <= radius ? point : onSegment + away * (radius / distance);
}

}  // namespace engine
