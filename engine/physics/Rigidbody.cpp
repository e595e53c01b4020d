/*
 * Keeps a body's settings and velocities and passes changes on to the physics world that holds it.
 * Enabling adds the body to the current world; disabling or destroying it takes it out. Outside a
 * world the setters only store their values. While a Bullet body exists, the velocity getters read
 * from it rather than from the stored fields.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/base/Errors.h"
#include "engine/physics/BulletParts.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

const reflect::Register<Rigidbody> Rigidbody::s_registration =
    reflect::Register<Rigidbody>("engine::Rigidbody")
        .Field("mass", &Rigidbody::m_mass)
        .Field("useGravity", &Rigidbody::m_useGravity)
        .Field("isKinematic", &Rigidbody::m_isKinematic);

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (m_world) m_world->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    // The negated test refuses NaN too, and throws before anything has changed.
    if (!(mass > 0)) throw ArgumentOutOfRangeError("A body's mass must be greater than 0", "mass");
    m_mass = mass;
    if (m_world) m_world->ApplyBodySettings(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    m_useGravity = use;
    if (m_world) m_world->ApplyBodySettings(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Setting the same kind again must not mark the body dirty.
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    if (m_world) m_world->MarkDirty(*this);
}

glm::vec3 Rigidbody::velocity() const {
    return m_rigid ? FromBullet(m_rigid->getLinearVelocity()) : m_velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    m_velocity = velocity;
    if (m_rigid && !m_isKinematic) {
        m_rigid->setLinearVelocity(ToBullet(velocity));
        // A sleeping body would not move despite its new velocity, so it is woken.
        m_rigid->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return m_rigid ? FromBullet(m_rigid->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    m_angularVelocity = velocity;
    if (m_rigid && !m_isKinematic) {
        m_rigid->setAngularVelocity(ToBullet(velocity));
        m_rigid->activate(true);
    }
}

void Rigidbody::EnableStep() {
    PhysicsWorld::Current().Add(*this);
}

void Rigidbody::DisableStep() {
    if (m_world) m_world->Remove(*this);
}

}  // namespace engine
