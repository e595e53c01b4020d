#pragma once
// A box collider: an axis-aligned box of the object's local space, given by its centre and size.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    // Full edge lengths in local units. [Limit: each >= 0] negative values are taken as positive
    const glm::vec3& size() const { return m_size; }
    void SetSize(const glm::vec3& size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 ClosestPointInFrame(const glm::vec3& point, const glm::vec3& scale) const override;
    glm::vec4 ShapeSizes() const override { return {m_size, 0.0f}; }

private:
    static const reflect::Register<BoxCollider> s_registration;

    glm::vec3 m_size{1.0f};
};

}  // namespace engine
