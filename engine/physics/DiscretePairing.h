#pragma once
// Internal to engine/physics: the base of our own narrow-phase pairings. The world steps without continuous
// collision, so none of them works out a time of impact.
#include <btBulletDynamicsCommon.h>

namespace engine {

class DiscretePairing : public btActivatingCollisionAlgorithm {
public:
    using btActivatingCollisionAlgorithm::btActivatingCollisionAlgorithm;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
};

}  // namespace engine
