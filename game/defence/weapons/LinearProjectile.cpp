/*
 * Launches a projectile and drives its rigid body in a straight line. Each of the three public
 * fire methods places the object, derives a firing vector and passes it to the virtual Fire. With
 * no rigid body, velocity() reads zero and SetVelocity does nothing.
 */
#include "game/defence/weapons/LinearProjectile.h"

#include <glm/geometric.hpp>

#include "engine/loop/Time.h"
#include "game/defence/weapons/Ballistics.h"
#include "game/defence/weapons/FaceAlong.h"

namespace ActionGameFramework::Projectiles {

using Helpers::Ballistics;

const engine::reflect::Register<LinearProjectile> LinearProjectile::s_registration =
    engine::reflect::Register<LinearProjectile>("ActionGameFramework::Projectiles::LinearProjectile")
        .Field("acceleration", &LinearProjectile::acceleration)
        .Field("startSpeed", &LinearProjectile::startSpeed)
        .Field("m_Fired", &LinearProjectile::m_Fired);

void LinearProjectile::CreationStep() {
    m_Rigidbody = GetComponent<engine::Rigidbody>();
}

void LinearProjectile::FireAtPoint(const glm::vec3& start, const glm::vec3& target) {
    transform().SetPosition(start);
    Fire(Ballistics::CalculateLinearFireVector(start, target, startSpeed));
}

void LinearProjectile::FireInDirection(const glm::vec3& start, const glm::vec3& direction) {
    transform().SetPosition(start);
    // A zero speed would make a zero vector and lose the direction; the tiny value still turns the
    // object, so that acceleration pushes it along `direction`. It stays in startSpeed afterwards.
    if (startSpeed == 0) startSpeed = 0.001f;
    Fire(Ballistics::Normalized(direction) * startSpeed);
}

void LinearProjectile::FireAtVelocity(const glm::vec3& start, const glm::vec3& velocity) {
    transform().SetPosition(start);
    // startSpeed is overwritten for later launches too: a velocity of (3, 0, 4) leaves it at 5.
    startSpeed = glm::length(velocity);
    Fire(velocity);
}

void LinearProjectile::Fire(const glm::vec3& firingVector) {
    m_Fired = true;
    FaceAlong(firingVector);
    SetVelocity(firingVector);
    // Raised last, so that handlers find the object already placed and turned, with its velocity
    // set.
    if (m_FiredEvent.HasHandlers()) m_FiredEvent.Raise();
}

void LinearProjectile::FrameStep() {
    if (m_Fired) Accelerate();
}

void LinearProjectile::Accelerate() {
    if (acceleration == 0) return;
    // With acceleration 10 and a frame of 0.02 seconds, 0.2 is added along the facing.
    SetVelocity(velocity() + transform().forward() * acceleration * engine::Time::Now().deltaTime());
}

void LinearProjectile::FaceAlong(const glm::vec3& direction) {
    Projectiles::FaceAlong(transform(), direction);
}

glm::vec3 LinearProjectile::velocity() const {
    return m_Rigidbody ? m_Rigidbody->velocity() : glm::vec3(0.0f);
}

void LinearProjectile::SetVelocity(const glm::vec3& velocity) {
    if (m_Rigidbody) m_Rigidbody->SetVelocity(velocity);
}

}  // namespace ActionGameFramework::Projectiles
