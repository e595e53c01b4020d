#pragma once
// Internal to engine/physics: the narrow phase between a static compound and one other object. Bullet's own
// pairing of compounds keeps a slot for every child, walks them all in every step and starts over whenever
// a child comes or goes, which makes a level's worth of static colliders cost each body in each step. This
// one keeps only the children near the other object, found through the compound's tree of child bounds,
// and starts a child afresh when that child moved, was renumbered or left.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

class StaticCompoundPair : public btActivatingCollisionAlgorithm {
public:
    StaticCompoundPair(const btCollisionAlgorithmConstructionInfo& info,
                       const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                       bool compoundSecond);
    ~StaticCompoundPair() override;
    StaticCompoundPair(const StaticCompoundPair&) = delete;
    StaticCompoundPair& operator=(const StaticCompoundPair&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    // Continuous collision is not used by the world.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    struct Near {
        int index;
        std::uint64_t stamp;  // the child's when its pairing was made
        btCollisionAlgorithm* pairing;
        bool seen;
    };

    void Drop(Near& near);

    bool m_compoundSecond;
    std::vector<Near> m_near;  // by child index
    std::vector<int> m_found;
    btManifoldArray m_manifolds;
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
};

}  // namespace engine
