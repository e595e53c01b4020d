#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/BulletParts.h"

namespace engine {

namespace {
// Bullet needs some thickness; a flat box (a placement grid) still answers rays and overlaps.
constexpr float kMinHalfExtent = 1e-3f;
constexpr float kBoxMargin = 0.04f;
}  // namespace

const reflect::Register<BoxCollider> BoxCollider::s_registration =
    reflect::Register<BoxCollider>("engine::BoxCollider")
        .Base<Collider>()
        .Field("size", &BoxCollider::m_size);

void BoxCollider::SetSize(const glm::vec3& size) {
    m_size = glm::abs(size);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    const glm::vec3 half = glm::max(glm::abs(m_size) * scale * 0.5f, glm::vec3(kMinHalfExtent));
    auto shape = std::make_unique<btBoxShape>(ToBullet(half));
    // The margin lies inside a box: keep it below the thinnest side.
    shape->setMargin(std::min({kBoxMargin, half.x, half.y, half.z}));
    return shape;
}

glm::vec3 BoxCollider::ClosestPointInFrame(const glm::vec3& point, const glm::vec3& scale) const {
    const glm::vec3 half = glm::abs(m_size) * scale * 0.5f;
    return glm::clamp(point, -half, half);
}

}  // namespace engine
