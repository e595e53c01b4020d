#include "engine/physics/TriggerPairs.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

namespace {

bool IsTrigger(const btCollisionObjectWrapper* wrap) {
    return !wrap->getCollisionObject()->hasContactResponse();
}

// Where a sphere of `radius` at `centre` meets `box`: the point of the box nearest the centre (on the
// nearest face when the centre is inside), the normal from the box toward the sphere, and the distance
// between the surfaces (negative when they overlap). False when they are farther apart than `reach`. The
// box is Bullet's: a smaller core rounded by the shape's margin, so that its edges and corners meet a
// sphere where Bullet's own test had them meet.
bool MeetBox(const btBoxShape& box, const btTransform& place, const btVector3& centre, btScalar radius,
             btScalar reach, btVector3& onBox, btVector3& normal, btScalar& distance) {
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    const btScalar margin = box.getMargin();
    const btVector3 local = place.invXform(centre);
    btVector3 nearest = local;
    for (int axis = 0; axis < 3; ++axis)
        nearest[axis] = std::clamp(local[axis], -half[axis], half[axis]);
    const btVector3 outside = local - nearest;
    const btScalar gap = outside.length();
    btVector3 localNormal;
    if (gap > SIMD_EPSILON) {
        distance = gap - margin - radius;
        if (distance > reach) return false;
        localNormal = outside / gap;
    } else {
        // The centre is inside: out through the nearest face.
        int face = 0;
        btScalar depth = half[0] - std::abs(local[0]);
        for (int axis = 1; axis < 3; ++axis)
            if (half[axis] - std::abs(local[axis]) < depth) {
                depth = half[axis] - std::abs(local[axis]);
                face = axis;
            }
        localNormal = btVector3(0, 0, 0);
        localNormal[face] = local[face] < 0 ? -1 : 1;
        nearest[face] = localNormal[face] * half[face];
        distance = -depth - margin - radius;
    }
    onBox = place * (nearest + localNormal * margin);
    normal = place.getBasis() * localNormal;
    return true;
}

}  // namespace

SphereBoxTriggerPair::SphereBoxTriggerPair(const btCollisionAlgorithmConstructionInfo& info,
                                           const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, bool sphereFirst)
    : DiscretePairing(info, body0, body1),
      m_manifold(info.m_manifold),
      m_ownManifold(info.m_manifold == nullptr),
      m_sphereFirst(sphereFirst) {
    if (m_ownManifold)
        m_manifold = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
}

SphereBoxTriggerPair::~SphereBoxTriggerPair() {
    if (m_ownManifold) m_dispatcher->releaseManifold(m_manifold);
}

void SphereBoxTriggerPair::processCollision(const btCollisionObjectWrapper* body0,
                                            const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                            btManifoldResult* result) {
    const btCollisionObjectWrapper* sphereWrap = m_sphereFirst ? body0 : body1;
    const btCollisionObjectWrapper* boxWrap = m_sphereFirst ? body1 : body0;
    const auto& sphere = *static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    const auto& box = *static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    // A pair of its own is judged afresh each time; a manifold shared with a compound's other parts keeps
    // theirs.
    if (m_ownManifold) m_manifold->clearManifold();
    result->setPersistentManifold(m_manifold);
    const btVector3 centre = sphereWrap->getWorldTransform().getOrigin();
    const btScalar radius = sphere.getRadius();
    const btScalar reach =
        std::max(result->m_closestPointDistanceThreshold, m_manifold->getContactBreakingThreshold());
    btVector3 onBox, normal;
    btScalar distance = 0;
    if (!MeetBox(box, boxWrap->getWorldTransform(), centre, radius, reach, onBox, normal, distance)) return;
    // The point is given on the second object, with the normal from it toward the first.
    if (m_sphereFirst)
        result->addContactPoint(normal, onBox, distance);
    else
        result->addContactPoint(-normal, centre - normal * radius, distance);
}

void SphereBoxTriggerPair::getAllContactManifolds(btManifoldArray& manifolds) {
    if (m_ownManifold && m_manifold) manifolds.push_back(m_manifold);
}

btCollisionAlgorithm* TriggerPairMaker::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                 const btCollisionObjectWrapper* body0,
                                                                 const btCollisionObjectWrapper* body1) {
    const int type0 = body0->getCollisionShape()->getShapeType();
    const int type1 = body1->getCollisionShape()->getShapeType();
    if (IsTrigger(body0) || IsTrigger(body1)) {
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxTriggerPair));
        return new (memory) SphereBoxTriggerPair(info, body0, body1, type0 == SPHERE_SHAPE_PROXYTYPE);
    }
    return m_configuration.getCollisionAlgorithmCreateFunc(type0, type1)
        ->CreateCollisionAlgorithm(info, body0, body1);
}

void TriggerPairMaker::Register(btCollisionDispatcher& dispatcher) {
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, this);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, this);
}

}  // namespace engine
