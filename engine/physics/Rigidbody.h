#pragma once
// A rigid body: makes its object move under physics. The colliders of its object and of its descendants
// (down to the next body) are its parts. A dynamic body is moved by the simulation, which writes its
// placement back to the transform after every step; a kinematic body is moved only by its transform and
// pushes dynamic bodies aside. Either kind lets its colliders meet static ones in trigger and collision
// steps. Moving the transform of a dynamic body places it there, keeping its velocity.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

class btRigidBody;
class btCollisionObject;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Kilograms. [Limit: > 0] else ArgumentOutOfRangeError
    float mass() const { return m_mass; }
    void SetMass(float mass);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return m_isKinematic; }
    void SetKinematic(bool kinematic);

    // World units per second. A kinematic body reports how fast its transform moved over the last step.
    glm::vec3 velocity() const;
    // Ignored by kinematic bodies.
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    bool inWorld() const { return m_world != nullptr; }

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    friend class PhysicsWorld;
    static const reflect::Register<Rigidbody> s_registration;
    friend Collider* ColliderOf(const btCollisionObject* object, int childIndex);

    float m_mass = 1;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    glm::vec3 m_velocity{0.0f};  // kept while out of the world
    glm::vec3 m_angularVelocity{0.0f};

    // Kept by the physics world.
    PhysicsWorld* m_world = nullptr;
    int m_bodyIndex = -1;                 // place in the world's list of bodies
    std::vector<Collider*> m_parts;       // every collider it moves
    std::vector<Collider*> m_solidParts;  // children of its shape, in child order
    std::unique_ptr<btRigidBody> m_rigid;
    std::unique_ptr<btCollisionShape> m_ownShape;  // the compound or empty shape, when it needs one
    // A kinematic body whose one solid part sits off its origin stands in Bullet where that part stands,
    // with the part's own shape: a plain shape meets others without the pairing of a compound. This is
    // the part's placement in the object's frame then.
    bool m_shapeShifted = false;
    glm::vec3 m_shapeOffset{0.0f};
    glm::quat m_shapeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_syncedPosition{0.0f};
    glm::quat m_syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_syncedScale{1.0f};
    int m_syncedLayer = 0;
    bool m_dirty = true;
    // The settings the Bullet body was made with: the world notices fields written straight in.
    float m_builtMass = 0;
    bool m_builtGravity = true;
    bool m_builtKinematic = false;
};

}  // namespace engine
