#pragma once
// Internal to engine/physics: the narrow phase between a static compound and one other object. Bullet's own
// pairing of compounds keeps a slot for every child, walks them all in every step and starts over whenever
// a child comes or goes, which makes a level's worth of static colliders cost each body in each step. This
// one keeps only the children near the other object, found through the compound's tree of child bounds,
// and starts a child afresh when that child moved, was renumbered or left.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/DiscretePairing.h"

namespace engine {

// A child of the compound near the other object, with the pairing made for it.
struct StaticCompoundNear {
    int index;
    std::uint64_t stamp;  // the child's when its pairing was made
    btCollisionAlgorithm* pairing;
    bool seen;
};

// What the pairs of one maker share, so that pairs made and ended as bodies come and go allocate nothing
// once the world has run a while: the scratch of a step, and the near lists of ended pairs.
struct StaticCompoundPairStorage {
    std::vector<int> found;
    btManifoldArray manifolds;
    std::vector<std::vector<StaticCompoundNear>> spareNearLists;

    StaticCompoundPairStorage() { spareNearLists.reserve(64); }
    std::vector<StaticCompoundNear> TakeNearList();
    void GiveBack(std::vector<StaticCompoundNear>&& list);
};

class StaticCompoundPair : public DiscretePairing {
public:
    StaticCompoundPair(const btCollisionAlgorithmConstructionInfo& info,
                       const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                       bool compoundSecond, StaticCompoundPairStorage& storage);
    ~StaticCompoundPair() override;
    StaticCompoundPair(const StaticCompoundPair&) = delete;
    StaticCompoundPair& operator=(const StaticCompoundPair&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    using Near = StaticCompoundNear;

    void Drop(Near& near);

    bool m_compoundSecond;
    StaticCompoundPairStorage& m_storage;
    std::vector<Near> m_near;  // by child index
};

// Makes a StaticCompoundPair for any pair with a static compound, and Bullet's own pairing for the rest.
class StaticCompoundPairMaker : public btCollisionAlgorithmCreateFunc {
public:
    StaticCompoundPairMaker(btCollisionConfiguration& configuration, bool closestPoints)
        : m_configuration(configuration), m_closestPoints(closestPoints) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    // Takes over every pairing of `dispatcher` that involves a compound shape.
    void Register(btCollisionDispatcher& dispatcher);

private:
    btCollisionConfiguration& m_configuration;
    bool m_closestPoints;
    StaticCompoundPairStorage m_storage;
};

}  // namespace engine
