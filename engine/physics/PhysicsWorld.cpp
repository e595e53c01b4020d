/*
 * Keeps track of the colliders and bodies in the simulation and of which pairs may meet. Each
 * collider belongs either to the nearest body above it or to the list of statics, and Attach and
 * Detach move it between the two. Most changes only set dirty flags or queue a collider, and the
 * next sync brings Bullet up to date. Ignored pairs are stored on the colliders themselves, so
 * they can be applied again to new Bullet objects.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BulletParts.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StaticCompound.h"

namespace engine {

namespace {
void CheckLayer(int layer) {
    if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("A layer is a number from 0 to 31", "layer");
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : m_bullet(std::make_unique<BulletParts>()) {
    m_layerMasks.fill(kAllLayers);
    m_bullet->world.setGravity(ToBullet(m_gravity));
    m_simulation = engine.AddFrameHook(FramePhase::Simulation,
                                       [this, &engine] { Step(engine.time().fixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world only when the engine ends without unloading them; let them go quietly.
    while (!m_bodies.empty())
        Remove(*m_bodies.back());
    // Bodies had to go first: removing one attaches its colliders to a body further up or to the
    // statics, so by now every remaining collider is in this list.
    while (!m_statics.empty())
        Remove(*m_statics.back());
}

PhysicsWorld& PhysicsWorld::Current() {
    return Engine::Current().subsystem<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    m_gravity = gravity;
    m_bullet->world.setGravity(ToBullet(gravity));
    // Bullet passes new gravity only to bodies that are awake; this loop reaches the sleeping ones
    // too and wakes them.
    for (Rigidbody* body : m_bodies)
        if (body->m_rigid) ApplyBodySettings(*body);
}

// The masks stay symmetric: ignoring layers 3 and 5 clears bit 5 in mask 3 and bit 3 in mask 5. A
// layer may be paired with itself. Each pair is one bit, not a count, so the last call decides.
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
    // Rare: every object of its own comes back with the new masks at the next sync.
    for (std::size_t layer = 0; layer < m_compounds.size(); ++layer)
        if (m_compounds[layer]) m_compounds[layer]->SetMask(static_cast<int>(m_layerMasks[layer]));
    for (Collider* c : m_statics)
        if (!c->m_inCompound) MarkDirty(*c);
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
    // The shape goes last, once Detach has taken out the Bullet objects that may point at it.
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
        // Attach looks for the nearest body again, so a collider below a closer body simply
        // returns to that one.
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
    // The last body fills the gap, which keeps removal quick but changes the order. If this body
    // is itself the last, it is written over itself, so its index may become -1 only afterwards.
    Rigidbody* last = m_bodies.back();
    m_bodies[body.m_bodyIndex] = last;
    last->m_bodyIndex = body.m_bodyIndex;
    m_bodies.pop_back();
    body.m_bodyIndex = -1;
    // Must be cleared before the loop below, or Attach would find this body again and hand its
    // colliders back to it.
    body.m_world = nullptr;
    for (Collider* part : parts) {
        part->m_body = nullptr;
        part->m_partIndex = -1;
        part->m_dirty = true;
        Attach(*part);
    }
}

// Walks from the collider's own object toward the root and takes the first body that is in this
// world; bodies outside it are passed over. The collider must be in neither list beforehand, or it
// would be listed twice.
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
        // Only statics watch their transform; parts of a body are re-read together with the body.
        collider.transform().AddWatcher(collider);
        Requeue(collider);
    }
}

void PhysicsWorld::Detach(Collider& collider) {
    RemoveFromWorld(collider);
    if (Rigidbody* body = collider.m_body) {
        // The body's shape may hold this collider's shape: take the body out before that shape goes.
        RemoveFromWorld(*body);
        std::erase(body->m_parts, &collider);
        // The body is out of Bullet's world now; the flag has it rebuilt from the parts that are
        // left.
        MarkDirty(*body);
        collider.m_body = nullptr;
        collider.m_partIndex = -1;
    } else if (collider.m_staticIndex >= 0) {
        collider.transform().RemoveWatcher(collider);
        // Without this the queue would keep a pointer to a collider that is no longer static and
        // may soon be destroyed.
        Unqueue(collider);
        Collider* last = m_statics.back();
        m_statics[collider.m_staticIndex] = last;
        last->m_staticIndex = collider.m_staticIndex;
        m_statics.pop_back();
        collider.m_staticIndex = -1;
    }
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    collider.m_dirty = true;
    Requeue(collider);
}

void PhysicsWorld::Requeue(Collider& collider) {
    if (collider.m_body) {
        MarkDirty(*collider.m_body);  // parts of a body are re-read with it
        return;
    }
    // An index of 0 or more means it is already queued, so many changes before a sync cost one
    // entry. A collider in no static list has nothing to re-read.
    if (collider.m_queueIndex >= 0 || collider.m_staticIndex < 0) return;
    collider.m_queueIndex = static_cast<int>(m_staticQueue.size());
    m_staticQueue.push_back(&collider);
}

// With a queue of A, B, C, removing A moves C to place 0 and updates its index, leaving C, B.
void PhysicsWorld::Unqueue(Collider& collider) {
    if (collider.m_queueIndex < 0) return;
    Collider* last = m_staticQueue.back();
    m_staticQueue[collider.m_queueIndex] = last;
    last->m_queueIndex = collider.m_queueIndex;
    m_staticQueue.pop_back();
    collider.m_queueIndex = -1;
}

void PhysicsWorld::MarkDirty(Rigidbody& body) {
    body.m_dirty = true;
    m_anyDirty = true;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& body) {
    btRigidBody* rigid = body.m_rigid.get();
    if (!rigid) return;
    // Records the settings now in force, before the early return, so that kinematic bodies have
    // them recorded as well.
    body.m_builtGravity = body.m_useGravity;
    body.m_builtMass = body.m_mass;
    if (body.m_isKinematic) return;
    // Written as a negation so that NaN is caught along with zero and negative mass.
    if (!(body.m_mass > 0)) {
        log::Error("The rigid body on '{}' has mass {}; it moves as if it had mass 1", body.name(),
                   body.m_mass);
        body.m_mass = body.m_builtMass = 1;
    }
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = rigid->getCollisionShape();
    // Bullet reads zero inertia as an axis that cannot turn. A body without solid parts therefore
    // gets its mass as inertia on each axis: mass 2 gives (2, 2, 2).
    if (body.m_solidParts.empty())
        inertia.setValue(body.m_mass, body.m_mass, body.m_mass);
    else
        shape->calculateLocalInertia(body.m_mass, inertia);
    rigid->setMassProps(body.m_mass, inertia);
    // The world-space inertia is derived from the local values and the rotation, so it must follow
    // setMassProps.
    rigid->updateInertiaTensor();
    if (body.m_useGravity) {
        rigid->setFlags(rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(ToBullet(m_gravity));
    } else {
        // The flag keeps later changes of the world's gravity away from this body; the zero below
        // clears what it already had.
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(btVector3(0, 0, 0));
    }
    rigid->activate(true);
}

// ---- ignoring pairs -----------------------------------------------------------------------------------

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    auto prune = [](Collider& c) { std::erase_if(c.m_ignoring, [](const Ref<Collider>& r) { return !r; }); };
    // Empty references are dropped first, so the lists do not grow with colliders that are gone.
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
    // A static collider leaves its compound for an object of its own, or goes back, at the next sync; the
    // pair is switched there.
    for (Collider* c : {&a, &b})
        if (c->m_staticIndex >= 0 && c->m_inCompound != JoinsCompound(*c)) MarkDirty(*c);
    // A collider without a Bullet object has nothing to switch yet; its stored list is applied by
    // UpdateIgnores.
    btCollisionObject* objectA = BulletObject(a);
    btCollisionObject* objectB = BulletObject(b);
    if (objectA && objectB) ApplyIgnore(*objectA, *objectB);
}

// Looking at one side is enough, because IgnoreCollision writes both lists together.
bool PhysicsWorld::IsIgnoringCollision(const Collider& a, const Collider& b) const {
    return std::any_of(a.m_ignoring.begin(), a.m_ignoring.end(),
                       [&](const Ref<Collider>& r) { return r.get() == &b; });
}

// Bullet keeps ignored partners on the collision object, so a newly made object starts with none
// and needs the stored pairs applied again.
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
        // An owner other than Body is read as a single collider, so the object of a static
        // compound must not be passed in.
        if (static_cast<BulletOwner>(o.getUserIndex()) == BulletOwner::Body)
            return static_cast<const Rigidbody*>(o.getUserPointer())->m_solidParts;
        return std::vector<Collider*>{static_cast<Collider*>(o.getUserPointer())};
    };
    const std::vector<Collider*> onB = collidersOf(b);
    bool ignore = false;
    // If a body has parts P and Q and only Q ignores a wall, the whole body ignores that wall.
    // Allowing Q again restores contact only when no other part still ignores it.
    for (const Collider* x : collidersOf(a))
        for (const Collider* y : onB)
            ignore = ignore || IsIgnoringCollision(*x, *y);
    // Each object holds its own list of partners, so both sides are set.
    a.setIgnoreCollisionCheck(&b, ignore);
    b.setIgnoreCollisionCheck(&a, ignore);
    // Drop what the pair found so far, so that an ignored pair shows no stale contact.
    btOverlappingPairCache* cache = m_bullet->world.getPairCache();
    // An object has a broad-phase handle only while it is in Bullet's world. Cleaning frees the
    // pair's contact data but leaves the pair in the cache, so it can be tested again later.
    if (a.getBroadphaseHandle() && b.getBroadphaseHandle())
        if (btBroadphasePair* pair = cache->findPair(a.getBroadphaseHandle(), b.getBroadphaseHandle()))
            cache->cleanOverlappingPair(*pair, &m_bullet->dispatcher);
}

}  // namespace engine
