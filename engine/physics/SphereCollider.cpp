/*
 * Builds the Bullet shape of a sphere collider and finds the closest point on or in it, both from
 * the same scaled radius.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/physics/BulletParts.h"

namespace engine {

namespace {
constexpr float kMinRadius = 1e-3f;

float ScaledRadius(float radius, const glm::vec3& scale) {
    // The registered field can be set without SetRadius, so the sign is dropped here too.
    return std::abs(radius) * std::max({scale.x, scale.y, scale.z});
}
}  // namespace

const reflect::Register<SphereCollider> SphereCollider::s_registration =
    reflect::Register<SphereCollider>("engine::SphereCollider")
        .Base<Collider>()
        .Field("radius", &SphereCollider::m_radius);

void SphereCollider::SetRadius(float radius) {
    m_radius = std::abs(radius);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(std::max(ScaledRadius(m_radius, scale), kMinRadius));
}

glm::vec3 SphereCollider::ClosestPointInFrame(const glm::vec3& point, const glm::vec3& scale) const {
    const float radius = ScaledRadius(m_radius, scale);
    const float distance = glm::length(point);
    // Inner points are their own answer. With radius 2, (0, 0, 8) is scaled by 0.25 to (0, 0, 2).
    return distance <= radius ? point : point * (radius / distance);
}

}  // namespace engine
