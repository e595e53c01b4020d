#pragma once
// A shell on a gravity arc, moved by the rigid body on its object (which uses gravity). Aimed at a point it
// works out its launch speed from `firingAngle` or its angle from `startSpeed`. Right after launch it can
// pass through given level colliders (the tower it leaves, the ground under it) for `collisionIgnoreTime`.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/weapons/BallisticModes.h"
#include "game/defence/weapons/IProjectile.h"

namespace ActionGameFramework::Projectiles {

class BallisticProjectile : public engine::Component, public IProjectile {
public:
    BallisticArcHeight arcPreference = BallisticArcHeight::UseHigh;
    BallisticFireMode fireMode = BallisticFireMode::UseLaunchSpeed;
    float firingAngle = 0;  // degrees
    float startSpeed = 0;
    float collisionIgnoreTime = 0.35f;

    engine::Event<>& fired() override { return m_FiredEvent; }
    void FireAtPoint(const glm::vec3& start, const glm::vec3& target) override;
    void FireInDirection(const glm::vec3& start, const glm::vec3& direction) override;
    void FireAtVelocity(const glm::vec3& start, const glm::vec3& velocity) override;
    // Passes through these colliders until `collisionIgnoreTime` has gone by (nothing when it is <= 0).
    void IgnoreCollision(const std::vector<engine::Collider*>& collidersToIgnore);

    bool isFired() const { return m_Fired; }
    bool isIgnoringCollisions() const { return m_IgnoringCollsions; }

protected:
    void CreationStep() override;
    void FrameStep() override;
    virtual void Fire(const glm::vec3& firingVector);

private:
    void StopIgnoring();

    bool m_Fired = false;
    bool m_IgnoringCollsions = false;
    float m_CollisionIgnoreCount = 0;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    std::vector<engine::Ref<engine::Collider>> m_CollidersIgnoring;
    std::vector<engine::Ref<engine::Collider>> m_Colliders;
    engine::Event<> m_FiredEvent;
    static const engine::reflect::Register<BallisticProjectile> s_registration;
};

}  // namespace ActionGameFramework::Projectiles
