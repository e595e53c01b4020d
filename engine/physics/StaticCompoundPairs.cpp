/*
 * Matches a static compound against one other object through a short list of child pairings,
 * sorted by child index. Each step first drops entries whose stamp no longer holds and refreshes
 * the contacts of the rest, then runs the children found in the compound's tree through their
 * pairings, and last ends the pairings of children that were not found. The maker creates these
 * pairs and passes other shapes on to the Bullet configuration. All pairs of one maker use its
 * storage, so the maker must outlive them.
 */
#include "engine/physics/StaticCompoundPairs.h"

#include <algorithm>
#include <new>

#include "engine/physics/BulletParts.h"
#include "engine/physics/StaticCompound.h"

namespace engine {

namespace {
// The user index alone is not enough: processCollision wraps each child with the compound's own
// collision object, so only the shape tells a plain child from the whole. Without that test the
// search for a child's pairing would lead back here.
bool IsStatics(const btCollisionObjectWrapper* wrap) {
    return wrap->getCollisionShape()->isCompound() &&
           wrap->getCollisionObject()->getUserIndex() == static_cast<int>(BulletOwner::Statics);
}

// Child indices of the leaves a tree query meets.
struct LeafCollector : btDbvt::ICollide {
    explicit LeafCollector(std::vector<int>& found) : found(found) {}
    void Process(const btDbvtNode* leaf) override { found.push_back(leaf->dataAsInt); }
    std::vector<int>& found;
};
}  // namespace

std::vector<StaticCompoundNear> StaticCompoundPairStorage::TakeNearList() {
    if (spareNearLists.empty()) return {};
    std::vector<StaticCompoundNear> list = std::move(spareNearLists.back());
    spareNearLists.pop_back();
    return list;
}

// Clearing keeps the capacity, which TakeNearList hands to the next pair. The entries hold bare
// pointers, so their pairings must be dropped before this.
void StaticCompoundPairStorage::GiveBack(std::vector<StaticCompoundNear>&& list) {
    list.clear();
    spareNearLists.push_back(std::move(list));
}

StaticCompoundPair::StaticCompoundPair(const btCollisionAlgorithmConstructionInfo& info,
                                       const btCollisionObjectWrapper* body0,
                                       const btCollisionObjectWrapper* body1, bool compoundSecond,
                                       StaticCompoundPairStorage& storage)
    : DiscretePairing(info, body0, body1),
      m_compoundSecond(compoundSecond),
      m_storage(storage),
      m_near(storage.TakeNearList()) {}

StaticCompoundPair::~StaticCompoundPair() {
    for (Near& near : m_near)
        Drop(near);
    m_storage.GiveBack(std::move(m_near));
}

// The dispatcher owns the memory, so the destructor is called by hand before the block goes back.
// The null pointer marks the entry for erasing; between steps the list holds no such entry, which
// the destructor and getAllContactManifolds rely on.
void StaticCompoundPair::Drop(Near& near) {
    near.pairing->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(near.pairing);
    near.pairing = nullptr;
}

void StaticCompoundPair::processCollision(const btCollisionObjectWrapper* body0,
                                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                          btManifoldResult* result) {
    const btCollisionObjectWrapper* compoundWrap = m_compoundSecond ? body1 : body0;
    const btCollisionObjectWrapper* otherWrap = m_compoundSecond ? body0 : body1;
    const btCollisionObject* compoundObject = compoundWrap->getCollisionObject();
    const auto& statics = *static_cast<const StaticCompound*>(compoundObject->getUserPointer());
    const btCompoundShape& shape = statics.shape();
    auto gone = [](const Near& near) { return near.pairing == nullptr; };

    // A child that moved, was renumbered or left starts afresh (its contact points stand where it was);
    // the points of the others are brought up to where both sides stand now.
    for (Near& near : m_near) {
        near.seen = false;
        // StampAt does not check its index, so the size is compared first.
        if (near.index >= statics.size() || statics.StampAt(near.index) != near.stamp) {
            Drop(near);
            continue;
        }
        btManifoldArray& manifolds = m_storage.manifolds;
        manifolds.resize(0);
        near.pairing->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m) {
            if (manifolds[m]->getNumContacts() == 0) continue;
            result->setPersistentManifold(manifolds[m]);
            result->refreshContactPoints();
            result->setPersistentManifold(nullptr);
        }
    }
    std::erase_if(m_near, gone);

    // The children whose bounds meet the other's, found in the compound's own frame.
    const btTransform& compoundPlace = compoundWrap->getWorldTransform();
    // With no rotation, a compound at x = 10 and an object at x = 12 with half width 0.5 give 1.5
    // to 2.5 here; a reach of 0.1 widens that to 1.4 to 2.6.
    btVector3 low, high;
    otherWrap->getCollisionShape()->getAabb(compoundPlace.inverseTimes(otherWrap->getWorldTransform()), low,
                                            high);
    const btScalar reach = result->m_closestPointDistanceThreshold;
    low -= btVector3(reach, reach, reach);
    high += btVector3(reach, reach, reach);
    std::vector<int>& found = m_storage.found;
    found.clear();
    if (const btDbvt* tree = shape.getDynamicAabbTree(); tree && tree->m_root) {
        LeafCollector collector(found);
        tree->collideTV(tree->m_root, btDbvtVolume::FromMM(low, high), collector);
    }
    // The tree reports leaves in its own order, while m_near must stay sorted for lower_bound.
    // With m_near holding 2 and 5 and the tree finding 7 and 2, child 2 keeps its pairing, 7 is
    // inserted after 5, and 5 stays unseen and is dropped.
    std::sort(found.begin(), found.end());

    const ebtDispatcherQueryType kind = reach > 0 ? BT_CLOSEST_POINT_ALGORITHMS : BT_CONTACT_POINT_ALGORITHMS;
    const bool childFirst = result->getBody0Internal() == compoundObject;
    for (int index : found) {
        const btTransform placed = compoundPlace * shape.getChildTransform(index);
        const btCollisionObjectWrapper child(compoundWrap, shape.getChildShape(index), compoundObject, placed,
                                             -1, index);
        auto near = std::lower_bound(m_near.begin(), m_near.end(), index,
                                     [](const Near& n, int i) { return n.index < i; });
        if (near == m_near.end() || near->index != index) {
            // No shared manifold is passed, so a child's contact points end with its own pairing.
            // The child comes first here and in processCollision below, whatever the outer order,
            // because a pairing may fix its sides when it is made.
            btCollisionAlgorithm* pairing = m_dispatcher->findAlgorithm(&child, otherWrap, nullptr, kind);
            if (!pairing) continue;
            near = m_near.insert(near, {index, statics.StampAt(index), pairing, false});
        }
        near->seen = true;
        // The child wrapper lives for one turn of the loop only, so the result must get its former
        // wrapper back before the turn ends.
        const btCollisionObjectWrapper* kept = childFirst ? result->getBody0Wrap() : result->getBody1Wrap();
        if (childFirst) {
            result->setBody0Wrap(&child);
            result->setShapeIdentifiersA(-1, index);
        } else {
            result->setBody1Wrap(&child);
            result->setShapeIdentifiersB(-1, index);
        }
        near->pairing->processCollision(&child, otherWrap, info, result);
        if (childFirst)
            result->setBody0Wrap(kept);
        else
            result->setBody1Wrap(kept);
    }

    // Children no longer near end their pairings.
    for (Near& near : m_near)
        if (!near.seen) Drop(near);
    std::erase_if(m_near, gone);
}

void StaticCompoundPair::getAllContactManifolds(btManifoldArray& manifolds) {
    for (Near& near : m_near)
        near.pairing->getAllContactManifolds(manifolds);
}

btCollisionAlgorithm* StaticCompoundPairMaker::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    if (IsStatics(body0) || IsStatics(body1)) {
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(StaticCompoundPair));
        return new (memory) StaticCompoundPair(info, body0, body1, !IsStatics(body0), m_storage);
    }
    const int type0 = body0->getCollisionShape()->getShapeType();
    const int type1 = body1->getCollisionShape()->getShapeType();
    // The configuration is asked, not the dispatcher: after Register the dispatcher's entries for
    // compounds point to this maker, and asking there would recurse without end.
    btCollisionAlgorithmCreateFunc* own =
        m_closestPoints ? m_configuration.getClosestPointsAlgorithmCreateFunc(type0, type1)
                        : m_configuration.getCollisionAlgorithmCreateFunc(type0, type1);
    return own->CreateCollisionAlgorithm(info, body0, body1);
}

// Both orders are registered because the dispatcher looks up by the ordered pair of types. The
// dispatcher keeps a bare pointer to this maker.
void StaticCompoundPairMaker::Register(btCollisionDispatcher& dispatcher) {
    for (int other = 0; other < MAX_BROADPHASE_COLLISION_TYPES; ++other)
        for (const auto& [type0, type1] : {std::pair(int{COMPOUND_SHAPE_PROXYTYPE}, other),
                                           std::pair(other, int{COMPOUND_SHAPE_PROXYTYPE})}) {
            if (m_closestPoints)
                dispatcher.registerClosestPointsCreateFunc(type0, type1, this);
            else
                dispatcher.registerCollisionCreateFunc(type0, type1, this);
        }
}

}  // namespace engine
