#pragma once
// Internal to engine/physics: the Bullet objects behind a PhysicsWorld, and conversions between our maths
// types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <random>
#include <vector>

#include "engine/physics/StaticCompoundPairs.h"
#include "engine/physics/TriggerPairs.h"

namespace engine {

class Collider;
class Rigidbody;

inline btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline glm::vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// Puts a batch of at least 64 things to insert into one of Bullet's trees of bounds into a scattered order:
// inserted in the order a level lists them, neighbours after neighbours, they grow the tree into a long
// chain that every insertion walks. The order is fixed, so runs stay the same.
template <typename T>
void ScatterForInsertion(std::vector<T>& batch) {
    constexpr std::size_t kScatterFrom = 64;
    if (batch.size() < kScatterFrom) return;
    std::mt19937 scatter(static_cast<std::uint32_t>(batch.size()));
    std::shuffle(batch.begin(), batch.end(), scatter);
}

// What a Bullet collision object stands for: its user index says which, its user pointer points at it.
enum class BulletOwner { Collider = 1, Body = 2, Statics = 3 };

// The collider behind `object` (a collider's own object, or child `childIndex` of a body's shape or of a
// static compound).
Collider* ColliderOf(const btCollisionObject* object, int childIndex);
// The body that moves `object`, or nullptr for a static collider.
Rigidbody* BodyOf(const btCollisionObject* object);

// Runs narrow-phase tests of solid pairs during the simulation and of trigger pairs only when asked
// (after the step, once every body stands where the step left it).
class PairDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool triggerPass = false;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Broad-phase filter: the layer matrix (collision groups and masks), no pairs of two static colliders and
// none within one body.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet's world. While pairs are searched as colliders move, it steps without first refreshing the bounds
// of every awake object: the physics world keeps them fresh itself (what moved, when it syncs transforms;
// the bodies a step moved, right after it), so a crowd of kinematic movers is not bounded twice a step.
// While pairs are searched in one pass at the step, the refresh keeps the leaves of the movers in the
// tree's moving half: a leaf left untouched through two searches is moved to the resting half and back.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        if (static_cast<btDbvtBroadphase*>(getBroadphase())->m_deferedcollide)
            btDiscreteDynamicsWorld::updateAabbs();
    }
};

struct BulletParts {
    static btDefaultCollisionConstructionInfo ConfigurationInfo() {
        btDefaultCollisionConstructionInfo info;
        info.m_customCollisionAlgorithmMaxElementSize =
            static_cast<int>(std::max(sizeof(StaticCompoundPair), sizeof(SphereBoxTriggerPair)));
        return info;
    }

    btDefaultCollisionConfiguration configuration{ConfigurationInfo()};
    StaticCompoundPairMaker contactPairs{configuration, false}, closestPairs{configuration, true};
    TriggerPairMaker triggerPairs{configuration};
    PairDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;  // before the world, which uses it until its end
    SteppedWorld world{&dispatcher, &broadphase, &solver, &configuration};

    BulletParts() {
        contactPairs.Register(dispatcher);
        closestPairs.Register(dispatcher);
        triggerPairs.Register(dispatcher);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders get their bounds updated when they move, not every step.
        world.setForceUpdateAllAabbs(false);
        // How pairs are searched is chosen at each step (see PhysicsWorld::Step).
        broadphase.m_deferedcollide = false;
        broadphase.setVelocityPrediction(1);
    }
};

}  // namespace engine
