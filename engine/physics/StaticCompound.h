#pragma once
// Internal to engine/physics: the solid static colliders of one layer, held as the children of one compound
// shape behind one Bullet collision object. However many there are, Bullet's step sees a single resting
// object; the compound's own tree of child bounds finds the few children near a body or a query.
//
// Colliders join in batches: added ones wait until Refresh, which puts them into the tree in a scattered
// order (a level lists its tiles neighbour after neighbour, and inserting them so grows the tree into a
// long chain) and brings the object's bounds and place in the world up to date.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

class StaticCompound {
public:
    StaticCompound(btCollisionWorld& world, int layer, int mask);
    ~StaticCompound();
    StaticCompound(const StaticCompound&) = delete;
    StaticCompound& operator=(const StaticCompound&) = delete;

    const btCollisionObject& object() const { return m_object; }
    // The collider of child `index`, or nullptr for an index it does not have.
    Collider* ColliderAt(int index) const;
    // Bumped whenever a child is added, moved, removed or renumbered: what a child held at `index`
    // before is still there, unchanged, while its stamp is.
    std::uint64_t StampAt(int index) const { return m_stamps[static_cast<std::size_t>(index)]; }
    int size() const { return static_cast<int>(m_children.size()); }
    const btCompoundShape& shape() const { return m_shape; }

    // `collider` (its shape made) becomes a child placed at `placed`, at the next Refresh.
    void Add(Collider& collider, const btTransform& placed);
    void Remove(Collider& collider);
    void Place(Collider& collider, const btTransform& placed);
    // Where `collider` (a child) stands in the world.
    btTransform Placement(const Collider& collider) const;

    // Takes the colliders on the layers of `mask` as partners from now on.
    void SetMask(int mask);
    // Inserts the waiting colliders and brings the object up to date, when anything changed.
    void Refresh();

private:
    // Its bounds come from the root of its tree of child bounds: a removal costs no walk over the rest.
    class Shape : public btCompoundShape {
    public:
        Shape() : btCompoundShape(true) {}
        void recalculateLocalAabb() override;
    };
    struct Waiting {
        Collider* collider;
        btTransform placed;
    };

    void Restamp(int index);
    void Join(Collider& collider, const btTransform& placed);

    btCollisionWorld& m_world;
    Shape m_shape;
    btCollisionObject m_object;
    int m_group, m_mask;
    bool m_inWorld = false;
    bool m_changed = false;
    std::vector<Collider*> m_children;  // by child index
    std::vector<std::uint64_t> m_stamps;
    std::vector<Waiting> m_waiting;
    std::uint64_t m_nextStamp = 1;
};

}  // namespace engine
