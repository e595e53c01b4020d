// The queries of the physics world: ray and sphere casts, sphere overlaps, pair overlaps.
#include <algorithm>
#include <cmath>

#include "engine/physics/BulletParts.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Filtering runs in two stages. Considers sees only a whole Bullet object, before shapes are
// tested, while Accepts runs once a hit has been traced to one collider, which may be one of
// several held by that object. Layers are therefore judged only in Accepts.
struct QueryFilter {
    LayerMask mask;
    QueryTriggers triggers;

    // Triggers are the only objects without contact response: skip them before any shape test.
    bool Considers(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return triggers == QueryTriggers::Include || object->hasContactResponse();
    }
    // A hit that resolves to no collider arrives here as null and is refused.
    bool Accepts(const Collider* c) const {
        return c && (mask & LayerBit(c->sceneObject().layer())) &&
               (triggers == QueryTriggers::Include || !c->isTrigger());
    }
};

// For a compound shape Bullet reports the number of the child that was hit in m_triangleIndex. A
// hit on a plain shape carries no info, which becomes -1.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Keeps the nearest accepted hit of a ray. Filtering happens while hits arrive, so a refused
// collider cannot hide an accepted one behind it.
class ClosestRay : public btCollisionWorld::RayResultCallback {
public:
    explicit ClosestRay(QueryFilter filter) : m_filter(filter) {}
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    // Replaces Bullet's own test of collision group and mask, so what an object collides with does
    // not decide whether a query sees it.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return m_filter.Considers(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider* c = ColliderOf(result.m_collisionObject, ChildOf(result.m_localShapeInfo));
        // Bullet goes on searching up to the returned fraction, so a refused hit must return the
        // old one. With hits at 0.6, 0.4 and a refused one at 0.2, the result stays 0.4. The
        // fraction starts at 1, so a hit exactly at the end of the ray does not count.
        if (!m_filter.Accepts(c) || result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = c;
        // A normal is a direction, so a local one is only rotated by the object's basis, not moved
        // by its origin.
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

private:
    QueryFilter m_filter;
};

// The counterpart of ClosestRay for a moving shape. It also keeps the contact point, which cannot
// be worked out from the travelled distance alone.
class ClosestSweep : public btCollisionWorld::ConvexResultCallback {
public:
    explicit ClosestSweep(QueryFilter filter) : m_filter(filter) {}
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override { return m_filter.Considers(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Collider* c = ColliderOf(result.m_hitCollisionObject, ChildOf(result.m_localShapeInfo));
        // A collider the sphere starts in is no hit along the way.
        if (!m_filter.Accepts(c) || result.m_hitFraction <= 0 || result.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        collider = c;
        // Despite its name, Bullet gives this point in world space, so unlike the normal it needs
        // no conversion.
        point = result.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

private:
    QueryFilter m_filter;
};

// Gathers the distinct colliders that touch the query object. It only borrows the query and the
// result list, so both must outlive it.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(QueryFilter filter, const btCollisionObject& query, std::vector<Collider*>& found)
        : m_filter(filter), m_query(query), m_found(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return m_filter.Considers(proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // A positive distance is a gap between the surfaces; exactly 0 counts as touching.
        if (point.getDistance() > 0) return 0;
        // Bullet may hand over the query object on either side, so the other object and its child
        // index must be taken from the same, opposite side.
        const bool queryFirst = wrap0->getCollisionObject() == &m_query;
        const btCollisionObject* other =
            queryFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        Collider* c = ColliderOf(other, queryFirst ? index1 : index0);
        // Bullet calls this for each contact point, so one collider can turn up several times and
        // is listed once.
        if (m_filter.Accepts(c) && std::find(m_found.begin(), m_found.end(), c) == m_found.end())
            m_found.push_back(c);
        return 0;
    }

private:
    QueryFilter m_filter;
    const btCollisionObject& m_query;
    std::vector<Collider*>& m_found;
};

// Tells whether two given colliders meet. The flag stays true once set, so later points with a gap
// cannot undo it.
class PairOverlap : public btCollisionWorld::ContactResultCallback {
public:
    PairOverlap(const Collider& a, const Collider& b) : m_a(a), m_b(b) {}
    bool overlapping = false;

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        const Collider* c0 = ColliderOf(wrap0->getCollisionObject(), index0);
        const Collider* c1 = ColliderOf(wrap1->getCollisionObject(), index1);
        // The order in which Bullet passes the two objects need not match a and b, so both orders
        // are accepted.
        const bool ours = (c0 == &m_a && c1 == &m_b) || (c0 == &m_b && c1 == &m_a);
        overlapping = overlapping || (ours && point.getDistance() <= 0);
        return 0;
    }

private:
    const Collider& m_a;
    const Collider& m_b;
};

// An object of a collider's shape alone, where the world holds it: queries of one collider test it rather
// than whatever holds it with others.
struct StandIn : btCollisionObject {
    // The shape is borrowed and must outlive this object. The user index and pointer name the
    // collider, so a hit can be traced back to it. It lives for one query and is not added to the
    // world.
    StandIn(const Collider& collider, btCollisionShape* shape, const btTransform& placed) {
        setCollisionShape(shape);
        setWorldTransform(placed);
        setUserIndex(static_cast<int>(BulletOwner::Collider));
        setUserPointer(const_cast<Collider*>(&collider));
    }
};

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// On each axis the farther of the two bounds counts. With bounds from (-10, 0, -10) to (10, 5, 10)
// and origin (0, 2, 0) that gives (10, 3, 10), a length of about 14.46 and a reach of about 15.46.
// It reads the broadphase bounds, so callers sync the world first.
float PhysicsWorld::ReachFrom(const glm::vec3& origin) const {
    // An endless cast ends past the far corner of everything in the world.
    btVector3 low, high;
    m_bullet->broadphase.getBroadphaseAabb(low, high);
    const glm::vec3 lo = FromBullet(low), hi = FromBullet(high);
    const glm::vec3 far = glm::max(glm::abs(lo - origin), glm::abs(hi - origin));
    const float reach = glm::length(far) + 1;
    // Huge bounds can overflow the length; a fixed finite reach then keeps the end point of the
    // cast usable.
    return std::isfinite(reach) ? reach : 1e6f;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask mask, QueryTriggers triggers) {
    const float length = glm::length(direction);
    // The negated comparisons also refuse NaN. An infinite maxDistance is allowed, since the reach
    // below cuts it down.
    if (!(length > 0) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction)) return std::nullopt;
    EnsureSynced();
    const glm::vec3 unit = direction / length;
    const float reach = std::min(maxDistance, ReachFrom(origin));
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * reach);
    ClosestRay ray({mask, triggers});
    m_bullet->world.rayTest(from, to, ray);
    if (!ray.collider) return std::nullopt;
    // Bullet measures hits as a fraction of the tested segment: a fraction of 0.25 over a reach of
    // 20 is a distance of 5.
    const float distance = ray.m_closestHitFraction * reach;
    return RaycastHit{ray.collider, origin + unit * distance, glm::normalize(FromBullet(ray.normal)),
                      distance};
}

// Tests one collider only, so no layer mask or trigger setting applies. A collider that is not in
// this world gives no hit.
std::optional<RaycastHit> PhysicsWorld::Raycast(Collider& collider, const glm::vec3& origin,
                                                const glm::vec3& direction, float maxDistance) {
    const float length = glm::length(direction);
    if (collider.m_world != this || !(length > 0) || !(maxDistance > 0) || !Finite(origin) ||
        !Finite(direction))
        return std::nullopt;
    EnsureSynced();
    // A collider held with others (a part of a body, a static one) is tested on its own shape.
    StandIn standIn(collider, collider.m_shape.get(), BulletPlacement(collider));
    const glm::vec3 unit = direction / length;
    const float reach = std::min(maxDistance, ReachFrom(origin));
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * reach);
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    // A ray has no orientation; the two transforms only carry its end points.
    const btQuaternion still(0, 0, 0, 1);
    btCollisionWorld::rayTestSingle(btTransform(still, from), btTransform(still, to), &standIn,
                                    collider.m_shape.get(), standIn.getWorldTransform(), ray);
    if (!ray.hasHit()) return std::nullopt;
    const float distance = ray.m_closestHitFraction * reach;
    return RaycastHit{&collider, origin + unit * distance, glm::normalize(FromBullet(ray.m_hitNormalWorld)),
                      distance};
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   LayerMask mask, QueryTriggers triggers) {
    // A zero, negative or NaN radius turns the query into a plain ray.
    if (!(radius > 0)) return Raycast(origin, direction, maxDistance, mask, triggers);
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction)) return std::nullopt;
    EnsureSynced();
    const glm::vec3 unit = direction / length;
    // The extra radius lets the whole sphere, not just its centre, pass the far corner of the
    // world.
    const float reach = std::min(maxDistance, ReachFrom(origin) + radius);
    btSphereShape sphere(radius);
    const btQuaternion still(0, 0, 0, 1);
    ClosestSweep sweep({mask, triggers});
    m_bullet->world.convexSweepTest(&sphere, btTransform(still, ToBullet(origin)),
                                    btTransform(still, ToBullet(origin + unit * reach)), sweep);
    if (!sweep.collider) return std::nullopt;
    // The distance is how far the centre travelled, while the point lies on the surface that was
    // hit. A sphere of radius 1 cast straight at a wall 5 away gives a distance of about 4 and a
    // point about 5 away.
    return RaycastHit{sweep.collider, FromBullet(sweep.point), glm::normalize(FromBullet(sweep.normal)),
                      sweep.m_closestHitFraction * reach};
}

// Fills the caller's span and returns how many entries were written, not how many colliders were
// found. Entries past that count are left as they were.
int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                                LayerMask mask, QueryTriggers triggers) {
    if (results.empty() || !(radius >= 0) || !Finite(center)) return 0;
    EnsureSynced();
    // A radius of 0 is allowed and asks about a point, tested as a tiny sphere.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), ToBullet(center)));
    // The list is a member reused between calls, so it must be emptied first.
    m_overlapFound.clear();
    OverlapCollector collector({mask, triggers}, query, m_overlapFound);
    m_bullet->world.contactTest(&query, collector);
    // Sorting by serial makes the result independent of the order in which Bullet finds contacts,
    // and must come before the cut. Serials 7, 2 and 5 with room for two give 2 and 5.
    std::sort(m_overlapFound.begin(), m_overlapFound.end(),
              [](const Collider* x, const Collider* y) { return x->m_serial < y->m_serial; });
    const std::size_t count = std::min(results.size(), m_overlapFound.size());
    std::copy_n(m_overlapFound.begin(), count, results.begin());
    return static_cast<int>(count);
}

// Asks about the two shapes themselves, so layers and trigger settings play no part. A collider
// does not overlap itself, and both must be in this world.
bool PhysicsWorld::Overlaps(const Collider& a, const Collider& b) {
    if (&a == &b || a.m_world != this || b.m_world != this) return false;
    EnsureSynced();
    // The solid parts of one body never overlap each other.
    if (BulletObject(a) && BulletObject(a) == BulletObject(b)) return false;
    StandIn standInA(a, a.m_shape.get(), BulletPlacement(a));
    StandIn standInB(b, b.m_shape.get(), BulletPlacement(b));
    PairOverlap result(a, b);
    m_bullet->world.contactPairTest(&standInA, &standInB, result);
    return result.overlapping;
}

// Tries each collider of one hierarchy against each of the other and stops at the first overlap.
// If either side has no colliders the answer is false.
bool PhysicsWorld::ObjectsOverlap(const SceneObject& a, const SceneObject& b) {
    const std::vector<Collider*> onA = a.GetComponentsInChildren<Collider>();
    const std::vector<Collider*> onB = b.GetComponentsInChildren<Collider>();
    for (const Collider* x : onA)
        for (const Collider* y : onB)
            if (Overlaps(*x, *y)) return true;
    return false;
}

}  // namespace engine
