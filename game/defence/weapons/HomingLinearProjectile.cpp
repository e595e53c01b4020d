/*
 * Steers a fired projectile onto its target. SetHomingTarget must come before the fire calls; Fire
 * then subscribes to the target's removed event, PhysicsStep samples the target's velocity for
 * leading, and FrameStep turns and speeds up the body. Losing the target clears m_HomingTarget,
 * after which the projectile keeps its velocity and no longer accelerates.
 */
#include "game/defence/weapons/HomingLinearProjectile.h"

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "game/defence/weapons/Ballistics.h"

namespace ActionGameFramework::Projectiles {

using Helpers::Ballistics;

const engine::reflect::Register<HomingLinearProjectile> HomingLinearProjectile::s_registration =
    engine::reflect::Register<HomingLinearProjectile>(
        "ActionGameFramework::Projectiles::HomingLinearProjectile")
        .Base<LinearProjectile>()
        .Field("leadingPrecision", &HomingLinearProjectile::leadingPrecision)
        .Field("leadTarget", &HomingLinearProjectile::leadTarget);

void HomingLinearProjectile::SetHomingTarget(Health::Targetable* target) {
    m_HomingTarget = target;
}

void HomingLinearProjectile::Fire(const glm::vec3& firingVector) {
    if (!m_HomingTarget) {
        engine::log::Error("Homing target has not been specified. Aborting fire.");
        return;
    }
    // A copy taken from a pool may still hear the target of its last flight.
    StopListening();
    // Kept apart from m_HomingTarget because SetHomingTarget may overwrite that one between
    // flights, and the handler must be removed from the target it was added to.
    m_ListenedTarget = m_HomingTarget;
    m_HomingTarget->removed.Add(this, &HomingLinearProjectile::OnTargetDied);
    LinearProjectile::Fire(firingVector);
}

void HomingLinearProjectile::OnTargetDied(Core::Health::DamageableBehaviour*) {
    StopListening();
    m_HomingTarget = nullptr;
}

void HomingLinearProjectile::StopListening() {
    if (m_ListenedTarget) m_ListenedTarget->removed.Remove(this, &HomingLinearProjectile::OnTargetDied);
    m_ListenedTarget = nullptr;
}

// A projectile going back to its pool lets go of its target: the target may be pooled and sent out again.
void HomingLinearProjectile::DisableStep() {
    StopListening();
    m_HomingTarget = nullptr;
}

void HomingLinearProjectile::PhysicsStep() {
    // m_TargetVelocity keeps its last sample between physics steps; only a leading GetHeading
    // reads it.
    if (m_HomingTarget) m_TargetVelocity = m_HomingTarget->velocity();
}

void HomingLinearProjectile::FrameStep() {
    if (m_Fired) HomingFrameStep();
}

void HomingLinearProjectile::HomingFrameStep() {
    if (!m_HomingTarget) {
        FaceAlong(velocity());
        return;
    }
    FaceAlong(GetHeading());
    // Speed is kept while direction changes: at velocity (0, 0, 10) with the target straight along
    // +x, the new velocity is (10, 0, 0). Facing must be turned first, since forward() supplies
    // the direction.
    SetVelocity(transform().forward() * currentSpeed());
    Accelerate();
}

glm::vec3 HomingLinearProjectile::GetHeading() const {
    if (!m_HomingTarget) return glm::vec3(0.0f);
    const glm::vec3 own = transform().position();
    glm::vec3 aim = m_HomingTarget->position();
    if (leadTarget)
        aim = Ballistics::CalculateLinearLeadingTargetPoint(own, aim, m_TargetVelocity, currentSpeed(),
                                                            acceleration, leadingPrecision);
    return Ballistics::Normalized(aim - own);
}

float HomingLinearProjectile::currentSpeed() const {
    return glm::length(velocity());
}

}  // namespace ActionGameFramework::Projectiles
