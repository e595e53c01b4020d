#pragma once
// A straight-flying projectile that turns onto its target every frame, keeping its speed, optionally aiming
// where the target will be. When the target leaves play the projectile flies on straight.
#include "engine/object/Ref.h"
#include "game/defence/agents/Targetable.h"
#include "game/defence/weapons/LinearProjectile.h"

namespace ActionGameFramework::Projectiles {

class HomingLinearProjectile : public LinearProjectile {
public:
    int leadingPrecision = 2;
    bool leadTarget = false;

    void SetHomingTarget(Health::Targetable* target);
    Health::Targetable* homingTarget() const { return m_HomingTarget.get(); }

protected:
    void Fire(const glm::vec3& firingVector) override;
    void FrameStep() override;
    void PhysicsStep() override;
    void DisableStep() override;
    // Unit direction to the (led) target; zero without one.
    glm::vec3 GetHeading() const;
    // The per-frame homing: straight on without a target, else turned onto it.
    void HomingFrameStep();
    float currentSpeed() const;

    engine::Ref<Health::Targetable> m_HomingTarget;
    glm::vec3 m_TargetVelocity{0.0f};

private:
    void OnTargetDied(Core::Health::DamageableBehaviour* target);
    void StopListening();

    engine::Ref<Health::Targetable> m_ListenedTarget;
    static const engine::reflect::Register<HomingLinearProjectile> s_registration;
};

}  // namespace ActionGameFramework::Projectiles
