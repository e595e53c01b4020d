#pragma once
// Something weapons can aim at: a health owner with an aim point and a velocity estimated from the aim
// point's motion between physics steps.
#include <glm/vec3.hpp>

#include "engine/object/Ref.h"
#include "game/defence/agents/DamageableBehaviour.h"

namespace ActionGameFramework::Health {

class Targetable : public Core::Health::DamageableBehaviour {
public:
    // The point to aim at; the object's own when empty.
    engine::Ref<engine::SceneObject> targetTransform;

    engine::Transform& targetableTransform() const;
    glm::vec3 position() const override;
    virtual glm::vec3 velocity() const { return m_velocity; }
    virtual void SetVelocity(const glm::vec3& velocity) { m_velocity = velocity; }
    // Both position samples at the present position (no motion).
    void ResetPositionData();

protected:
    void CreationStep() override;
    void PhysicsStep() override;

    glm::vec3 m_CurrentPosition{0.0f};
    glm::vec3 m_PreviousPosition{0.0f};

private:
    static const engine::reflect::Register<Targetable> s_registration;
    glm::vec3 m_velocity{0.0f};
};

}  // namespace ActionGameFramework::Health
