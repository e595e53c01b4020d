#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Lifecycle.h"
#include "engine/physics/BulletParts.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PairRecord.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Solid pairs closer than this count as touching: Bullet keeps contact points a little before the surfaces
// meet, and the solver stops resting bodies about there.
constexpr float kTouchDistance = 0.01f;

struct Placement {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

Placement PlacementOf(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    return {t.position(), t.rotation(), t.lossyScale()};
}

void CheckLayer(int layer) {
    if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("A layer is a number from 0 to 31", "layer");
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : m_engine(engine), m_bullet(std::make_unique<BulletParts>()) {
    m_layerMasks.fill(kAllLayers);
    m_bullet->world.setGravity(ToBullet(m_gravity));
    m_engine.simulationHooks.push_back([this](float seconds) { Step(seconds); });
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world only when the engine ends without unloading them; let them go quietly.
    while (!m_bodies.empty())
        Remove(*m_bodies.back());
    while (!m_statics.empty())
        Remove(*m_statics.back());
}

PhysicsWorld& PhysicsWorld::Current() {
    return Engine::Current().subsystem<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    m_gravity = gravity;
    m_bullet->world.setGravity(ToBullet(gravity));
    for (Rigidbody* body : m_bodies)
        if (body->m_rigid) ApplyBodySettings(*body);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    CheckLayer(a);
    CheckLayer(b);
    if (ignore) {
        m_layerMasks[a] &= ~LayerBit(b);
        m_layerMasks[b] &= ~LayerBit(a);
    } else {
        m_layerMasks[a] |= LayerBit(b);
        m_layerMasks[b] |= LayerBit(a);
    }
    // Rare: every object comes back with the new masks at the next sync.
    for (Collider* c : m_statics)
        MarkDirty(*c);
    for (Rigidbody* body : m_bodies)
        MarkDirty(*body);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return (m_layerMasks[a] & LayerBit(b)) == 0;
}

// ---- membership ---------------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    if (collider.m_world == this) return;
    collider.m_world = this;
    collider.m_dirty = true;
    Attach(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.m_world != this) return;
    ForgetPairs(collider);
    Detach(collider);
    collider.m_world = nullptr;
    collider.m_shape.reset();
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.m_world == this) return;
    body.m_world = this;
    body.m_bodyIndex = static_cast<int>(m_bodies.size());
    m_bodies.push_back(&body);
    MarkDirty(body);
    // Colliders below that were static (or moved by a body further up) now move with this one.
    for (Collider* c : body.sceneObject().GetComponentsInChildren<Collider>(true)) {
        if (c->m_world != this || c->m_body == &body) continue;
        Detach(*c);
        Attach(*c);
    }
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.m_world != this) return;
    RemoveFromWorld(body);
    std::vector<Collider*> parts = std::move(body.m_parts);
    body.m_parts.clear();
    body.m_solidParts.clear();
    Rigidbody* last = m_bodies.back();
    m_bodies[body.m_bodyIndex] = last;
    last->m_bodyIndex = body.m_bodyIndex;
    m_bodies.pop_back();
    body.m_bodyIndex = -1;
    body.m_world = nullptr;
    for (Collider* part : parts) {
        part->m_body = nullptr;
        part->m_dirty = true;
        Attach(*part);
    }
}

void PhysicsWorld::Attach(Collider& collider) {
    Rigidbody* body = nullptr;
    for (SceneObject* o = &collider.sceneObject(); o && !body; o = o->parent())
        for (Rigidbody* candidate : o->GetComponents<Rigidbody>())
            if (candidate->m_world == this) {
                body = candidate;
                break;
            }
    collider.m_body = body;
    collider.m_dirty = true;
    if (body) {
        body->m_parts.push_back(&collider);
        MarkDirty(*body);
    } else {
        collider.m_staticIndex = static_cast<int>(m_statics.size());
        m_statics.push_back(&collider);
        m_anyDirty = true;
    }
}

void PhysicsWorld::Detach(Collider& collider) {
    RemoveFromWorld(collider);
    if (Rigidbody* body = collider.m_body) {
        // The body's shape may hold this collider's shape: take the body out before that shape goes.
        RemoveFromWorld(*body);
        std::erase(body->m_parts, &collider);
        MarkDirty(*body);
        collider.m_body = nullptr;
        collider.m_partIndex = -1;
    } else if (collider.m_staticIndex >= 0) {
        Collider* last = m_statics.back();
        m_statics[collider.m_staticIndex] = last;
        last->m_staticIndex = collider.m_staticIndex;
        m_statics.pop_back();
        collider.m_staticIndex = -1;
    }
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    collider.m_dirty = true;
    if (collider.m_body)
        MarkDirty(*collider.m_body);
    else
        m_anyDirty = true;
}

void PhysicsWorld::MarkDirty(Rigidbody& body) {
    body.m_dirty = true;
    m_anyDirty = true;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& body) {
    btRigidBody* rigid = body.m_rigid.get();
    if (!rigid || body.m_isKinematic) return;
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = rigid->getCollisionShape();
    if (body.m_solidParts.empty())
        inertia.setValue(body.m_mass, body.m_mass, body.m_mass);
    else
        shape->calculateLocalInertia(body.m_mass, inertia);
    rigid->setMassProps(body.m_mass, inertia);
    rigid->updateInertiaTensor();
    if (body.m_useGravity) {
        rigid->setFlags(rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(ToBullet(m_gravity));
    } else {
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(btVector3(0, 0, 0));
    }
    rigid->activate(true);
}

// ---- Bullet objects -----------------------------------------------------------------------------------

btCollisionObject* PhysicsWorld::BulletObject(const Collider& collider) {
    if (collider.m_standalone) return collider.m_standalone.get();
    if (collider.m_body && collider.m_partIndex >= 0) return collider.m_body->m_rigid.get();
    return nullptr;
}

void PhysicsWorld::RemoveFromWorld(Collider& collider) {
    if (!collider.m_standalone) return;
    UnlinkIgnores(collider, *collider.m_standalone);
    m_bullet->world.removeCollisionObject(collider.m_standalone.get());
    collider.m_standalone.reset();
}

void PhysicsWorld::UnlinkIgnores(const Collider& collider, btCollisionObject& object) {
    // Bullet keeps raw pointers to ignored partners: none may outlive the object.
    for (const Ref<Collider>& ref : collider.m_ignoring)
        if (Collider* other = ref.get())
            if (btCollisionObject* otherObject = BulletObject(*other))
                otherObject->setIgnoreCollisionCheck(&object, false);
}

void PhysicsWorld::RemoveFromWorld(Rigidbody& body) {
    for (Collider* part : body.m_parts)
        RemoveFromWorld(*part);
    btRigidBody* rigid = body.m_rigid.get();
    if (!rigid) return;
    if (!body.m_isKinematic) {
        body.m_velocity = FromBullet(rigid->getLinearVelocity());
        body.m_angularVelocity = FromBullet(rigid->getAngularVelocity());
    }
    for (Collider* part : body.m_solidParts)
        UnlinkIgnores(*part, *rigid);
    m_bullet->world.removeRigidBody(rigid);
    body.m_rigid.reset();
    body.m_ownShape.reset();
    MarkDirty(body);
}

void PhysicsWorld::Rebuild(Collider& collider) {
    RemoveFromWorld(collider);
    const Placement p = PlacementOf(collider.transform());
    const int layer = collider.sceneObject().layer();
    collider.m_scale = glm::abs(p.scale);
    collider.m_shape = collider.MakeShape(collider.m_scale);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.m_shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.m_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserIndex(static_cast<int>(BulletOwner::Collider));
    object->setUserPointer(&collider);
    object->setWorldTransform(ToBullet(p.position + p.rotation * (collider.m_center * p.scale), p.rotation));
    // Static objects get their bounds refreshed when they move, not every step.
    object->setActivationState(ISLAND_SLEEPING);
    m_bullet->world.addCollisionObject(object.get(), static_cast<int>(LayerBit(layer)),
                                       static_cast<int>(m_layerMasks[layer]));
    collider.m_standalone = std::move(object);
    collider.m_syncedPosition = p.position;
    collider.m_syncedRotation = p.rotation;
    collider.m_syncedLayer = layer;
    collider.m_dirty = false;
    UpdateIgnores(collider);
}

void PhysicsWorld::Rebuild(Rigidbody& body) {
    RemoveFromWorld(body);
    body.m_solidParts.clear();
    const Placement p = PlacementOf(body.transform());
    const int layer = body.sceneObject().layer();
    const glm::quat toBody = glm::inverse(p.rotation);
    bool offset = false;
    for (Collider* part : body.m_parts) {
        const Placement q = &part->sceneObject() == &body.sceneObject() ? p : PlacementOf(part->transform());
        part->m_scale = glm::abs(q.scale);
        part->m_shape = part->MakeShape(part->m_scale);
        part->m_partOffset = toBody * (q.position + q.rotation * (part->m_center * q.scale) - p.position);
        part->m_partRotation = toBody * q.rotation;
        part->m_syncedPosition = q.position;
        part->m_syncedRotation = q.rotation;
        part->m_dirty = false;
        part->m_partIndex = -1;
        if (part->m_isTrigger) continue;
        part->m_partIndex = static_cast<int>(body.m_solidParts.size());
        body.m_solidParts.push_back(part);
        offset = offset || glm::length(part->m_partOffset) > 1e-6f ||
                 glm::abs(glm::dot(part->m_partRotation, glm::quat(1, 0, 0, 0))) < 1 - 1e-6f;
    }

    btCollisionShape* shape = nullptr;
    if (body.m_solidParts.size() == 1 && !offset) {
        shape = body.m_solidParts.front()->m_shape.get();
    } else if (body.m_solidParts.empty()) {
        body.m_ownShape = std::make_unique<btEmptyShape>();
        shape = body.m_ownShape.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(body.m_solidParts.size() > 8);
        for (Collider* part : body.m_solidParts)
            compound->addChildShape(ToBullet(part->m_partOffset, part->m_partRotation), part->m_shape.get());
        shape = compound.get();
        body.m_ownShape = std::move(compound);
    }

    float mass = body.m_mass;
    if (!(mass > 0)) {
        log::Error("The rigid body on '{}' has mass {}; it moves as if it had mass 1", body.name(), mass);
        mass = body.m_mass = 1;
    }
    btRigidBody::btRigidBodyConstructionInfo info(body.m_isKinematic ? 0 : mass, nullptr, shape);
    info.m_startWorldTransform = ToBullet(p.position, p.rotation);
    body.m_rigid = std::make_unique<btRigidBody>(info);
    btRigidBody* rigid = body.m_rigid.get();
    rigid->setUserIndex(static_cast<int>(BulletOwner::Body));
    rigid->setUserPointer(&body);
    if (body.m_isKinematic) {
        // Bullet marks bodies of mass 0 static; a kinematic body must still meet static colliders.
        rigid->setCollisionFlags((rigid->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setActivationState(DISABLE_DEACTIVATION);
    }
    m_bullet->world.addRigidBody(rigid, static_cast<int>(LayerBit(layer)),
                                 static_cast<int>(m_layerMasks[layer]));
    if (!body.m_isKinematic) {
        ApplyBodySettings(body);
        rigid->setLinearVelocity(ToBullet(body.m_velocity));
        rigid->setAngularVelocity(ToBullet(body.m_angularVelocity));
    }
    body.m_syncedPosition = p.position;
    body.m_syncedRotation = p.rotation;
    body.m_syncedScale = p.scale;
    body.m_syncedLayer = layer;
    body.m_dirty = false;

    for (Collider* part : body.m_parts) {
        if (!part->m_isTrigger) continue;
        auto follower = std::make_unique<btCollisionObject>();
        follower->setCollisionShape(part->m_shape.get());
        follower->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        follower->setUserIndex(static_cast<int>(BulletOwner::Collider));
        follower->setUserPointer(part);
        follower->setActivationState(ISLAND_SLEEPING);
        const int partLayer = part->sceneObject().layer();
        m_bullet->world.addCollisionObject(follower.get(), static_cast<int>(LayerBit(partLayer)),
                                           static_cast<int>(m_layerMasks[partLayer]));
        part->m_standalone = std::move(follower);
        part->m_syncedLayer = partLayer;
    }
    PlaceFollowers(body);
    for (Collider* part : body.m_parts)
        UpdateIgnores(*part);
}

void PhysicsWorld::PlaceFollowers(Rigidbody& body) {
    const btTransform& bodyTransform = body.m_rigid->getWorldTransform();
    for (Collider* part : body.m_parts) {
        if (!part->m_standalone) continue;
        part->m_standalone->setWorldTransform(bodyTransform *
                                              ToBullet(part->m_partOffset, part->m_partRotation));
        m_bullet->world.updateSingleAabb(part->m_standalone.get());
    }
}

// ---- keeping transforms and bodies in step ------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    for (std::size_t i = 0; i < m_statics.size(); ++i) {
        Collider& c = *m_statics[i];
        if (c.m_dirty)
            Rebuild(c);
        else
            SyncStatic(c);
    }
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        Rigidbody& body = *m_bodies[i];
        if (body.m_dirty)
            Rebuild(body);
        else
            SyncBody(body);
    }
    m_anyDirty = false;
    m_syncedPlacements = Transform::placementChanges();
}

void PhysicsWorld::EnsureSynced() {
    if (m_anyDirty || m_syncedPlacements != Transform::placementChanges()) SyncTransforms();
}

void PhysicsWorld::SyncStatic(Collider& c) {
    const Placement p = PlacementOf(c.transform());
    if (c.sceneObject().layer() != c.m_syncedLayer || glm::abs(p.scale) != c.m_scale) {
        Rebuild(c);
        return;
    }
    if (p.position == c.m_syncedPosition && p.rotation == c.m_syncedRotation) return;
    c.m_standalone->setWorldTransform(ToBullet(p.position + p.rotation * (c.m_center * p.scale), p.rotation));
    m_bullet->world.updateSingleAabb(c.m_standalone.get());
    c.m_syncedPosition = p.position;
    c.m_syncedRotation = p.rotation;
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
    const Placement p = PlacementOf(body.transform());
    if (body.sceneObject().layer() != body.m_syncedLayer || p.scale != body.m_syncedScale) {
        Rebuild(body);
        return;
    }
    // Parts on child objects that moved against the body reshape it.
    for (Collider* part : body.m_parts) {
        if (&part->sceneObject() == &body.sceneObject()) continue;
        const Placement q = PlacementOf(part->transform());
        if (q.position != part->m_syncedPosition || q.rotation != part->m_syncedRotation ||
            glm::abs(q.scale) != part->m_scale) {
            if (p.position == body.m_syncedPosition && p.rotation == body.m_syncedRotation) {
                Rebuild(body);
                return;
            }
            // The whole body moved: its children moved with it.
            part->m_syncedPosition = q.position;
            part->m_syncedRotation = q.rotation;
        }
    }
    if (p.position == body.m_syncedPosition && p.rotation == body.m_syncedRotation) return;
    btRigidBody& rigid = *body.m_rigid;
    const btTransform placed = ToBullet(p.position, p.rotation);
    rigid.setWorldTransform(placed);
    // A kinematic body keeps its previous placement as the start of its move: Bullet derives its velocity.
    if (!body.m_isKinematic) {
        rigid.setInterpolationWorldTransform(placed);
        rigid.activate(true);
    }
    m_bullet->world.updateSingleAabb(&rigid);
    PlaceFollowers(body);
    body.m_syncedPosition = p.position;
    body.m_syncedRotation = p.rotation;
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* body : m_bodies) {
        btRigidBody* rigid = body->m_rigid.get();
        if (!rigid || body->m_isKinematic || !rigid->isActive()) continue;
        const btTransform& t = rigid->getWorldTransform();
        Transform& transform = body->transform();
        transform.SetPosition(FromBullet(t.getOrigin()));
        transform.SetRotation(FromBullet(t.getRotation()));
        const Placement p = PlacementOf(transform);
        body->m_syncedPosition = p.position;
        body->m_syncedRotation = p.rotation;
        for (Collider* part : body->m_parts)
            if (&part->sceneObject() != &body->sceneObject()) {
                const Placement q = PlacementOf(part->transform());
                part->m_syncedPosition = q.position;
                part->m_syncedRotation = q.rotation;
            }
        PlaceFollowers(*body);
    }
}

// ---- ignoring pairs -----------------------------------------------------------------------------------

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    auto prune = [](Collider& c) { std::erase_if(c.m_ignoring, [](const Ref<Collider>& r) { return !r; }); };
    prune(a);
    prune(b);
    if (ignore == IsIgnoringCollision(a, b)) return;
    if (ignore) {
        a.m_ignoring.emplace_back(b);
        b.m_ignoring.emplace_back(a);
    } else {
        std::erase_if(a.m_ignoring, [&](const Ref<Collider>& r) { return r.get() == &b; });
        std::erase_if(b.m_ignoring, [&](const Ref<Collider>& r) { return r.get() == &a; });
    }
    btCollisionObject* objectA = BulletObject(a);
    btCollisionObject* objectB = BulletObject(b);
    if (objectA && objectB) ApplyIgnore(*objectA, *objectB);
}

bool PhysicsWorld::IsIgnoringCollision(const Collider& a, const Collider& b) const {
    return std::any_of(a.m_ignoring.begin(), a.m_ignoring.end(),
                       [&](const Ref<Collider>& r) { return r.get() == &b; });
}

void PhysicsWorld::UpdateIgnores(Collider& collider) {
    btCollisionObject* object = BulletObject(collider);
    if (!object) return;
    for (const Ref<Collider>& ref : collider.m_ignoring)
        if (Collider* other = ref.get())
            if (btCollisionObject* otherObject = BulletObject(*other)) ApplyIgnore(*object, *otherObject);
}

void PhysicsWorld::ApplyIgnore(btCollisionObject& a, btCollisionObject& b) {
    if (&a == &b) return;
    // Several colliders may stand behind one Bullet object (the parts of a body): ignore while any pair of
    // them is ignored.
    auto collidersOf = [](const btCollisionObject& o) {
        if (static_cast<BulletOwner>(o.getUserIndex()) == BulletOwner::Body)
            return static_cast<const Rigidbody*>(o.getUserPointer())->m_solidParts;
        return std::vector<Collider*>{static_cast<Collider*>(o.getUserPointer())};
    };
    const std::vector<Collider*> onB = collidersOf(b);
    bool ignore = false;
    for (const Collider* x : collidersOf(a))
        for (const Collider* y : onB)
            ignore = ignore || IsIgnoringCollision(*x, *y);
    a.setIgnoreCollisionCheck(&b, ignore);
    b.setIgnoreCollisionCheck(&a, ignore);
    // Drop what the pair found so far, so that an ignored pair shows no stale contact.
    btOverlappingPairCache* cache = m_bullet->world.getPairCache();
    if (a.getBroadphaseHandle() && b.getBroadphaseHandle())
        if (btBroadphasePair* pair = cache->findPair(a.getBroadphaseHandle(), b.getBroadphaseHandle()))
            cache->cleanOverlappingPair(*pair, &m_bullet->dispatcher);
}

// ---- the step and its callbacks -----------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
    SyncTransforms();
    btDiscreteDynamicsWorld& world = m_bullet->world;
    world.stepSimulation(seconds, 0, seconds);
    WriteBack();
    // Trigger pairs are judged where the step left every body, so a mover that entered during this step
    // enters now: refresh the bounds and pairs, then test only the trigger pairs.
    world.updateAabbs();
    world.computeOverlappingPairs();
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
    m_contacts.clear();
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
            if (trigger) {
                if (into.empty() || !into.back().SameKey(record)) into.push_back(record);
                continue;
            }
            // The normal points from object 1 toward object 0; each record keeps the view of its `a`.
            const glm::vec3 normal = FromBullet(point.m_normalWorldOnB);
            m_contacts.push_back(
                {(FromBullet(point.m_positionWorldOnA) + FromBullet(point.m_positionWorldOnB)) * 0.5f,
                 swap ? -normal : normal, point.getDistance()});
            const auto index = static_cast<std::uint32_t>(m_contacts.size() - 1);
            if (!into.empty() && into.back().SameKey(record) &&
                into.back().contactBegin + into.back().contactCount == index) {
                ++into.back().contactCount;
            } else {
                record.contactBegin = index;
                record.contactCount = 1;
                into.push_back(record);
            }
        }
    }
    SortPairs(m_insideNow);
    m_insideNow.erase(std::unique(m_insideNow.begin(), m_insideNow.end(),
                                  [](const PairRecord& x, const PairRecord& y) { return x.SameKey(y); }),
                      m_insideNow.end());
    SortPairs(m_touchingNow);
}

void PhysicsWorld::SendSteps() {
    // Work out every step first: the steps themselves may take colliders out of the world.
    m_pending.clear();
    m_pendingContacts.clear();
    ForEachMissing(m_insideNow, m_inside, [&](const PairRecord& r) {
        m_pending.push_back({StepKind::Enter, r});
    });
    ForEachMissing(m_inside, m_insideNow, [&](const PairRecord& r) {
        m_pending.push_back({StepKind::Exit, r});
    });
    ForEachMissing(m_touchingNow, m_touching, [&](const PairRecord& r) {
        PendingStep step{StepKind::Collision, r};
        step.record.contactBegin = static_cast<std::uint32_t>(m_pendingContacts.size());
        auto it = std::lower_bound(m_touchingNow.begin(), m_touchingNow.end(), r);
        for (; it != m_touchingNow.end() && it->SameKey(r); ++it)
            m_pendingContacts.insert(m_pendingContacts.end(), m_contacts.begin() + it->contactBegin,
                                     m_contacts.begin() + it->contactBegin + it->contactCount);
        step.record.contactCount =
            static_cast<std::uint32_t>(m_pendingContacts.size()) - step.record.contactBegin;
        m_pending.push_back(step);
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
        const auto begin = m_pendingContacts.begin() + step.record.contactBegin;
        const auto end = begin + step.record.contactCount;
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
    std::vector<Component*> receivers;
    for (const auto& component : receiver.sceneObject().components())
        receivers.push_back(component.get());
    for (Component* c : receivers) {
        if (!c->alive() || !c->activeAndEnabled()) continue;
        if (receiver.m_world != this || other.m_world != this) return;
        switch (kind) {
            case StepKind::Enter:
                Lifecycle::Guard(*c, "trigger enter step", [&] { c->TriggerEnterStep(other); });
                break;
            case StepKind::Exit:
                Lifecycle::Guard(*c, "trigger exit step", [&] { c->TriggerExitStep(other); });
                break;
            case StepKind::Collision:
                Lifecycle::Guard(*c, "collision enter step", [&] { c->CollisionEnterStep(*collision); });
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
