#pragma once
// A capsule collider: a cylinder with half-sphere ends along one local axis, given by its centre, radius,
// total height (ends included) and axis (0 = X, 1 = Y, 2 = Z).
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    // Radius in local units, before scaling; the larger of the two cross axes' scales counts.
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    // Height from end to end; a height below twice the radius makes a sphere.
    float height() const { return m_height; }
    void SetHeight(float height);
    int direction() const { return m_direction; }
    // [Limit: 0..2] else ArgumentOutOfRangeError
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 ClosestPointInFrame(const glm::vec3& point, const glm::vec3& scale) const override;
    glm::vec4 ShapeSizes() const override {
        return {m_radius, m_height, static_cast<float>(m_direction), 0.0f};
    }

private:
    static const reflect::Register<CapsuleCollider> s_registration;

    // Scaled radius and half the length of the segment between the end centres.
    void ScaledSizes(const glm::vec3& scale, float& radius, float& halfSegment) const;

    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = Y;
};

}  // namespace engine
