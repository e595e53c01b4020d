// One simulation step and the trigger and collision steps that follow it.
#include <algorithm>

#include "engine/object/Lifecycle.h"
#include "engine/physics/BulletParts.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Solid pairs closer than this count as touching: Bullet keeps contact points a little before the surfaces
// meet, and the solver stops resting bodies about there.
constexpr float kTouchDistance = 0.01f;
// Pairs are found in one pass over the trees once more than one body in this many tumbles freely.
constexpr std::size_t kDeferredSearchFrom = 4;
}  // namespace

void PhysicsWorld::Step(float seconds) {
    SyncTransforms();
    btDiscreteDynamicsWorld& world = m_bullet->world;
    world.stepSimulation(seconds, 0, seconds);
    WriteBack();
    // Trigger pairs are judged where the step left every body, so a mover that entered during this step
    // enters now: refresh the bounds and pairs, then test only the trigger pairs. Only the awake bodies the
    // step moves have moved since the step's own pair search (static colliders, kinematic bodies and
    // trigger followers are placed before it, or in WriteBack), so only their bounds are refreshed, and
    // without any the pairs stand as the step found them: a crowd of kinematic agents is searched once.
    std::size_t moved = 0;
    for (Rigidbody* body : m_bodies)
        if (btRigidBody* rigid = body->m_rigid.get();
            rigid && !rigid->isKinematicObject() && rigid->isActive()) {
            world.updateSingleAabb(rigid);
            ++moved;
        }
    btDbvtBroadphase& broadphase = m_bullet->broadphase;
    if (moved > 0 && broadphase.m_deferedcollide) world.computeOverlappingPairs();
    // While few bodies tumble about, pairs are searched as colliders move (the refresh above has found
    // them), and the bounds of movers in the tree reach ahead of them, so that a crowd walking a few
    // centimetres a step goes back into the tree every few steps, not every step. When many tumble, every
    // moved leaf would search the tree on its own, and one pass over the trees (above, and at the step)
    // finds them all for less, with tight leaves and so fewer pairs. The way changes only here, where
    // every move so far has been searched.
    const bool manyTumble = moved * kDeferredSearchFrom > m_bodies.size();
    broadphase.m_deferedcollide = manyTumble;
    broadphase.setVelocityPrediction(manyTumble ? 0 : 1);
    // Contact points kept from earlier steps can linger deep inside a volume the other has left; trigger
    // pairs are judged on the points found now alone.
    PairDispatcher& dispatcher = m_bullet->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (!manifold->getBody0()->hasContactResponse() || !manifold->getBody1()->hasContactResponse())
            manifold->clearManifold();
    }
    m_bullet->dispatcher.triggerPass = true;
    m_bullet->dispatcher.dispatchAllCollisionPairs(world.getPairCache(), world.getDispatchInfo(),
                                                   &m_bullet->dispatcher);
    m_bullet->dispatcher.triggerPass = false;
    m_syncedPlacements = Transform::placementChanges();
    CollectPairs();
    SendSteps();
}

void PhysicsWorld::CollectPairs() {
    m_insideNow.clear();
    m_touchingNow.clear();
    btCollisionDispatcher& dispatcher = m_bullet->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        if (!object0->checkCollideWith(object1) || !object1->checkCollideWith(object0)) continue;
        const bool trigger = !object0->hasContactResponse() || !object1->hasContactResponse();
        std::vector<PairRecord>& into = trigger ? m_insideNow : m_touchingNow;
        const std::size_t found = into.size();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& point = manifold->getContactPoint(k);
            if (point.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
            Collider* c0 = ColliderOf(object0, point.m_index0);
            Collider* c1 = ColliderOf(object1, point.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swap = c1->m_serial < c0->m_serial;
            PairRecord record;
            record.first = swap ? c1->m_serial : c0->m_serial;
            record.second = swap ? c0->m_serial : c1->m_serial;
            record.a = swap ? c1 : c0;
            record.b = swap ? c0 : c1;
            record.manifold = manifold;
            record.order = static_cast<std::uint32_t>(i);
            // One record per pair of colliders in a manifold (a body's parts may share one).
            const bool seen = std::any_of(into.begin() + static_cast<std::ptrdiff_t>(found), into.end(),
                                          [&](const PairRecord& r) { return r.SameKey(record); });
            if (!seen) into.push_back(record);
        }
    }
    SortPairs(m_insideNow);
    m_insideNow.erase(std::unique(m_insideNow.begin(), m_insideNow.end(),
                                  [](const PairRecord& x, const PairRecord& y) { return x.SameKey(y); }),
                      m_insideNow.end());
    SortPairs(m_touchingNow);
}

void PhysicsWorld::GatherContacts(const PairRecord& pair) {
    // Every manifold point of the pair, in the view of its `a` (normals from `b` toward `a`).
    auto it = std::lower_bound(m_touchingNow.begin(), m_touchingNow.end(), pair);
    for (; it != m_touchingNow.end() && it->SameKey(pair); ++it) {
        const auto* manifold = static_cast<const btPersistentManifold*>(it->manifold);
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btManifoldPoint& point = manifold->getContactPoint(k);
            if (point.getDistance() > kTouchDistance) continue;
            const Collider* c0 = ColliderOf(manifold->getBody0(), point.m_index0);
            const Collider* c1 = ColliderOf(manifold->getBody1(), point.m_index1);
            if (!((c0 == pair.a && c1 == pair.b) || (c0 == pair.b && c1 == pair.a))) continue;
            const glm::vec3 normal = FromBullet(point.m_normalWorldOnB);  // from body 1 toward body 0
            m_pendingContacts.push_back(
                {(FromBullet(point.m_positionWorldOnA) + FromBullet(point.m_positionWorldOnB)) * 0.5f,
                 c0 == pair.a ? normal : -normal, point.getDistance()});
        }
    }
}

void PhysicsWorld::SendSteps() {
    // Work out every step first: the steps themselves may take colliders out of the world.
    m_pending.clear();
    m_pendingContacts.clear();
    ForEachMissing(m_insideNow, m_inside, [&](const PairRecord& r) {
        m_pending.push_back({StepKind::Enter, r, 0, 0});
    });
    ForEachMissing(m_inside, m_insideNow, [&](const PairRecord& r) {
        m_pending.push_back({StepKind::Exit, r, 0, 0});
    });
    ForEachMissing(m_touchingNow, m_touching, [&](const PairRecord& r) {
        const std::size_t begin = m_pendingContacts.size();
        GatherContacts(r);
        m_pending.push_back({StepKind::Collision, r, begin, m_pendingContacts.size() - begin});
    });
    std::swap(m_inside, m_insideNow);
    std::swap(m_touching, m_touchingNow);

    for (const PendingStep& step : m_pending) {
        Collider* a = step.record.a;
        Collider* b = step.record.b;
        if (step.kind != StepKind::Collision) {
            Send(*a, *b, step.kind, nullptr);
            Send(*b, *a, step.kind, nullptr);
            continue;
        }
        const auto begin = m_pendingContacts.begin() + static_cast<std::ptrdiff_t>(step.contactBegin);
        const auto end = begin + static_cast<std::ptrdiff_t>(step.contactCount);
        Collision toA{b, a, b->attachedRigidbody(), {}};
        m_contactsView.assign(begin, end);
        toA.contacts = m_contactsView;
        Send(*a, *b, step.kind, &toA);
        Collision toB{a, b, a->attachedRigidbody(), {}};
        m_contactsView.assign(begin, end);
        for (ContactPoint& point : m_contactsView)
            point.normal = -point.normal;
        toB.contacts = m_contactsView;
        Send(*b, *a, step.kind, &toB);
    }
    m_pending.clear();
}

void PhysicsWorld::Send(Collider& receiver, Collider& other, StepKind kind, const Collision* collision) {
    // Either side may have left the world in an earlier step of this batch.
    if (receiver.m_world != this || other.m_world != this) return;
    // A snapshot: a step may add or remove components. Steps never nest, so one buffer serves.
    m_receivers.clear();
    for (const auto& component : receiver.sceneObject().components())
        m_receivers.push_back(component.get());
    for (Component* c : m_receivers) {
        if (!c->alive() || !c->activeAndEnabled()) continue;
        if (receiver.m_world != this || other.m_world != this) return;
        switch (kind) {
            case StepKind::Enter:
                Lifecycle::TriggerEnter(*c, other);
                break;
            case StepKind::Exit:
                Lifecycle::TriggerExit(*c, other);
                break;
            case StepKind::Collision:
                Lifecycle::CollisionEnter(*c, *collision);
                break;
        }
    }
}

void PhysicsWorld::ForgetPairs(const Collider& collider) {
    auto involves = [&](const PairRecord& r) { return r.a == &collider || r.b == &collider; };
    std::erase_if(m_inside, involves);
    std::erase_if(m_touching, involves);
}

}  // namespace engine
