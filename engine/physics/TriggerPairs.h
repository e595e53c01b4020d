#pragma once
// Internal to engine/physics: the narrow phase of a sphere and a box of which one is a trigger. Bullet
// tests the pair as two convex shapes, and a sphere standing well inside a box (an enemy inside the volume
// of a route node) is its slowest case; a trigger only needs to know whether the two meet, which the
// closest point of the box to the sphere's centre tells exactly. Solid pairs keep Bullet's own test.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/DiscretePairing.h"

namespace engine {

class SphereBoxTriggerPair : public DiscretePairing {
public:
    SphereBoxTriggerPair(const btCollisionAlgorithmConstructionInfo& info,
                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                         bool sphereFirst);
    ~SphereBoxTriggerPair() override;
    SphereBoxTriggerPair(const SphereBoxTriggerPair&) = delete;
    SphereBoxTriggerPair& operator=(const SphereBoxTriggerPair&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    btPersistentManifold* m_manifold;
    bool m_ownManifold;
    bool m_sphereFirst;
};

// Makes a SphereBoxTriggerPair for the sphere and box pairs with a trigger, Bullet's own pairing for the
// rest.
class TriggerPairMaker : public btCollisionAlgorithmCreateFunc {
public:
    explicit TriggerPairMaker(btCollisionConfiguration& configuration) : m_configuration(configuration) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    // Takes over the contact pairings of spheres and boxes of `dispatcher`.
    void Register(btCollisionDispatcher& dispatcher);

private:
    btCollisionConfiguration& m_configuration;
};

}  // namespace engine
