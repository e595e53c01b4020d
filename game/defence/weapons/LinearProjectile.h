#pragma once
// A projectile that flies straight, moved by the rigid body on its object: launched at `startSpeed`, it
// gains `acceleration` units per second along its flight every frame. The template's body should not use
// gravity.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/weapons/IProjectile.h"

namespace ActionGameFramework::Projectiles {

class LinearProjectile : public engine::Component, public IProjectile {
public:
    float acceleration = 0;
    float startSpeed = 0;

    engine::Event<>& fired() override { return m_FiredEvent; }
    void FireAtVelocity(const glm::vec3& start, const glm::vec3& velocity) override;
    void FireAtPoint(const glm::vec3& start, const glm::vec3& target) override;
    void FireInDirection(const glm::vec3& start, const glm::vec3& direction) override;

    bool isFired() const { return m_Fired; }
    engine::Rigidbody* rigidbody() const { return m_Rigidbody.get(); }

protected:
    void CreationStep() override;
    void FrameStep() override;
    virtual void Fire(const glm::vec3& firingVector);
    // Speeds the body up along its facing by this frame's share of `acceleration`.
    void Accelerate();
    // Turns the object to look along `direction` (kept as it is for a zero direction).
    void FaceAlong(const glm::vec3& direction);
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);

    bool m_Fired = false;
    engine::Ref<engine::Rigidbody> m_Rigidbody;

private:
    engine::Event<> m_FiredEvent;
    static const engine::reflect::Register<LinearProjectile> s_registration;
};

}  // namespace ActionGameFramework::Projectiles
