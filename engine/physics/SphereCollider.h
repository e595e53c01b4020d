#pragma once
// A sphere collider, given by its centre and radius. Under a non-uniform scale the largest axis counts.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    // Radius in local units, before scaling. [Limit: >= 0] negative values are taken as positive
    float radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 ClosestPointInFrame(const glm::vec3& point, const glm::vec3& scale) const override;
    glm::vec4 ShapeSizes() const override { return {m_radius, 0.0f, 0.0f, 0.0f}; }

private:
    static const reflect::Register<SphereCollider> s_registration;

    float m_radius = 0.5f;
};

}  // namespace engine
