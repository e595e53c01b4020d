/*
 * Holds many static colliders as children of one Bullet object, so the world sees them as a single
 * entry. Added colliders wait in a list until Refresh joins them to the shape, updates the bounds
 * and puts the object in the world or takes it out. A collider's m_partIndex is its child index,
 * or -1 while it waits. The shape's children, m_children and m_stamps must stay in the same order.
 */
#include "engine/physics/StaticCompound.h"

#include <algorithm>

#include "engine/physics/BulletParts.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsQueries.h"

namespace engine {

// The root of the child tree already encloses every child, so there is no need to visit them all.
void StaticCompound::Shape::recalculateLocalAabb() {
    const btDbvtNode* root = m_dynamicAabbTree->m_root;
    if (!root) {
        // Minimum above maximum marks an empty box, which the first child added then sets.
        m_localAabbMin.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
        m_localAabbMax.setValue(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
        return;
    }
    m_localAabbMin = root->volume.Mins();
    m_localAabbMax = root->volume.Maxs();
}

StaticCompound::StaticCompound(btCollisionWorld& world, int layer, int mask)
    : m_world(world), m_group(static_cast<int>(LayerBit(layer))), m_mask(mask) {
    m_object.setCollisionShape(&m_shape);
    m_object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    m_object.setUserIndex(static_cast<int>(BulletOwner::Statics));
    m_object.setUserPointer(this);
    m_object.setActivationState(ISLAND_SLEEPING);
}

StaticCompound::~StaticCompound() {
    // The world keeps a pointer to m_object, so it must let go before the object is destroyed.
    if (m_inWorld) m_world.removeCollisionObject(&m_object);
}

Collider* StaticCompound::ColliderAt(int index) const {
    return index >= 0 && index < size() ? m_children[static_cast<std::size_t>(index)] : nullptr;
}

void StaticCompound::Add(Collider& collider, const btTransform& placed) {
    collider.m_partIndex = -1;
    m_waiting.push_back({&collider, placed});
    m_changed = true;
}

void StaticCompound::Remove(Collider& collider) {
    m_changed = true;
    const int index = collider.m_partIndex;
    collider.m_partIndex = -1;
    if (index < 0) {
        std::erase_if(m_waiting, [&](const Waiting& w) { return w.collider == &collider; });
        return;
    }
    // Bullet moves the last child into the freed place; the list follows it.
    m_shape.removeChildShapeByIndex(index);
    const std::size_t at = static_cast<std::size_t>(index);
    // Removing B from A, B, C, D leaves A, D, C: D takes index 1 and a new stamp. If the last
    // child was removed, nothing has moved.
    m_children[at] = m_children.back();
    m_children.pop_back();
    m_stamps.pop_back();
    if (at < m_children.size()) {
        m_children[at]->m_partIndex = index;
        Restamp(index);
    }
}

void StaticCompound::Place(Collider& collider, const btTransform& placed) {
    m_changed = true;
    if (collider.m_partIndex < 0) {
        for (Waiting& w : m_waiting)
            if (w.collider == &collider) w.placed = placed;
        return;
    }
    // The false puts off the recalculation of the bounds, which Refresh does once for all changes.
    m_shape.updateChildTransform(collider.m_partIndex, placed, false);
    Restamp(collider.m_partIndex);
}

btTransform StaticCompound::Placement(const Collider& collider) const {
    return m_object.getWorldTransform() * m_shape.getChildTransform(collider.m_partIndex);
}

void StaticCompound::SetMask(int mask) {
    if (mask == m_mask) return;
    m_mask = mask;
    if (!m_inWorld) return;
    // Bullet takes group and mask when an object is added, so a new mask needs a fresh entry.
    m_world.removeCollisionObject(&m_object);
    m_world.addCollisionObject(&m_object, m_group, m_mask);
}

void StaticCompound::Restamp(int index) {
    // The counter moves on with each use, so a slot whose collider or placement changed gets a new
    // number.
    m_stamps[static_cast<std::size_t>(index)] = m_nextStamp++;
}

void StaticCompound::Join(Collider& collider, const btTransform& placed) {
    // The index must be read before the child is added, while size() is still the next free place.
    collider.m_partIndex = size();
    m_shape.addChildShape(placed, collider.m_shape.get());
    m_children.push_back(&collider);
    m_stamps.push_back(0);
    Restamp(collider.m_partIndex);
}

void StaticCompound::Refresh() {
    if (!m_changed) return;
    m_changed = false;
    ScatterForInsertion(m_waiting);
    for (const Waiting& w : m_waiting)
        Join(*w.collider, w.placed);
    m_waiting.clear();
    m_shape.recalculateLocalAabb();
    // An empty compound stays out of the world until a collider joins again.
    if (m_children.empty()) {
        if (m_inWorld) m_world.removeCollisionObject(&m_object);
        m_inWorld = false;
    } else if (!m_inWorld) {
        m_world.addCollisionObject(&m_object, m_group, m_mask);
        m_inWorld = true;
    } else {
        m_world.updateSingleAabb(&m_object);
    }
}

}  // namespace engine
