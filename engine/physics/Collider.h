#pragma once
// A collider: the physical volume of a scene object, solid or a trigger. While enabled on an active object
// it is in the physics world: attached to the nearest rigid body of its object or its ancestors (and moved
// by it), or static without one. Moving its object by its transform moves it before the next query or
// simulation. Sizes are in the object's local units and grow with its scale.
//
// Trigger and collision steps are sent to the components of the collider's own object, and only for pairs
// with a rigid body (kinematic or dynamic) on at least one side: two colliders without bodies never meet.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component, private TransformWatcher {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    // Centre of the volume in the object's local space.
    const glm::vec3& center() const { return m_center; }
    void SetCenter(const glm::vec3& center);

    // The body that moves this collider, or nullptr for a static one (or one not in the world).
    Rigidbody* attachedRigidbody() const { return m_body; }
    // In the physics world now (enabled on an active object).
    bool inWorld() const { return m_world != nullptr; }

    // The point of the volume nearest to `position` (world); `position` itself when it is inside.
    glm::vec3 ClosestPoint(const glm::vec3& position) const;

protected:
    // The volume's shape for an object of world scale `scale` (absolute values).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // Nearest point of the volume to `point`, both in the volume's frame (centred, unrotated, scaled).
    virtual glm::vec3 ClosestPointInFrame(const glm::vec3& point, const glm::vec3& scale) const = 0;
    // The sizes the shape is made from, packed for comparison: the world notices sizes written straight
    // into the fields (by content or scripts) through it.
    virtual glm::vec4 ShapeSizes() const = 0;
    // Subclasses call this when a size changes so the world rebuilds the shape.
    void ShapeChanged();

    void EnableStep() override;
    void DisableStep() override;

private:
    // A static collider is re-read by the world only when its transform says it changed.
    void WatchedTransformChanged() override;

    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class StaticCompound;
    static const reflect::Register<Collider> s_registration;

    bool m_isTrigger = false;
    glm::vec3 m_center{0.0f};

    // Kept by the physics world.
    PhysicsWorld* m_world = nullptr;
    Rigidbody* m_body = nullptr;
    std::uint32_t m_serial;                           // order of creation: stable order of callbacks
    std::unique_ptr<btCollisionShape> m_shape;        // scaled to m_scale
    std::unique_ptr<btCollisionObject> m_standalone;  // own world object, for triggers and some statics
    bool m_inCompound = false;                        // held by its layer's static compound
    int m_partIndex = -1;                             // child of the body's shape or the static compound
    glm::vec3 m_scale{1.0f};                          // world scale the shape was made for
    glm::vec3 m_partOffset{0.0f};                     // placement in the body's frame, for parts
    glm::quat m_partRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_syncedPosition{0.0f};  // object placement last given to the world
    glm::quat m_syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int m_syncedLayer = 0;
    int m_staticIndex = -1;        // place in the world's list of static colliders
    int m_queueIndex = -1;         // place in the world's list of static colliders to re-read
    bool m_dirty = true;           // shape to rebuild
    glm::vec4 m_builtSizes{0.0f};  // what the shape was made from
    glm::vec3 m_builtCenter{0.0f};
    bool m_builtTrigger = false;
    std::vector<Ref<Collider>> m_ignoring;  // pairs switched off (kept on both colliders)
};

}  // namespace engine
