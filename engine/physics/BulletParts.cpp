/*
 * Traces Bullet collision objects back to the engine's colliders and bodies, and decides which
 * pairs Bullet may test. The user index of an object selects the type its user pointer is cast to,
 * so the two must be set together. A pair first passes PairFilter, which uses BodyOf to drop pairs
 * within one body, and then PairDispatcher, whose triggerPass flag selects solid or trigger pairs.
 */
#include "engine/physics/BulletParts.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StaticCompound.h"

namespace engine {

// The child index is used directly as an index into m_solidParts, so that list must keep the order
// of the compound's children. With three parts, index 3 or -1 gives nullptr; a body whose shape is
// no compound ignores the index.
Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
    switch (static_cast<BulletOwner>(object->getUserIndex())) {
        case BulletOwner::Collider:
            return static_cast<Collider*>(object->getUserPointer());
        case BulletOwner::Body: {
            const auto* body = static_cast<Rigidbody*>(object->getUserPointer());
            const auto& parts = body->m_solidParts;
            if (!object->getCollisionShape()->isCompound()) return parts.empty() ? nullptr : parts.front();
            return childIndex >= 0 && childIndex < static_cast<int>(parts.size()) ? parts[childIndex]
                                                                                  : nullptr;
        }
        case BulletOwner::Statics:
            return static_cast<const StaticCompound*>(object->getUserPointer())->ColliderAt(childIndex);
    }
    // Bullet gives a new object user index -1, which matches no case and ends here.
    return nullptr;
}

Rigidbody* BodyOf(const btCollisionObject* object) {
    switch (static_cast<BulletOwner>(object->getUserIndex())) {
        case BulletOwner::Collider:
            return static_cast<Collider*>(object->getUserPointer())->attachedRigidbody();
        case BulletOwner::Body:
            return static_cast<Rigidbody*>(object->getUserPointer());
        case BulletOwner::Statics:
            return nullptr;
    }
    return nullptr;
}

bool PairDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
    if (trigger != triggerPass) return false;
    // Trigger pairs are tested whether or not their bodies sleep: a body resting inside stays inside.
    if (trigger) return a->checkCollideWith(b) && b->checkCollideWith(a);
    return btCollisionDispatcher::needsCollision(a, b);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (objectA->isStaticObject() && objectB->isStaticObject()) return false;
    const Rigidbody* bodyA = BodyOf(objectA);
    // Null stands for a static collider, so two nulls must not count as one shared body.
    return bodyA == nullptr || bodyA != BodyOf(objectB);
}

}  // namespace engine
