// The Bullet objects behind colliders and bodies, and keeping them in step with the transforms.
#include <glm/geometric.hpp>

#include <algorithm>
#include <optional>

#include "engine/physics/BulletParts.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StaticCompound.h"

namespace engine {

namespace {
// An object's world placement, read once and passed around so that one sync compares and builds
// from the same numbers.
struct Placement {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

// Root objects (most of them) read their placement without any matrix work.
Placement PlacementOf(const Transform& t) {
    // Without a parent the local values are already the world values.
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    return {t.position(), t.rotation(), t.lossyScale()};
}

// Where a static collider's shape stands for its object's placement `p`.
btTransform ShapePlacement(const Collider& c, const Placement& p) {
    // The centre is scaled, then rotated, then moved. With position (10,0,0), scale 2, a quarter
    // turn about z and centre (0,1,0), it becomes (0,2,0), then (-2,0,0), and the shape stands at
    // (8,0,0). The scale keeps its sign here, so a mirrored object also mirrors the centre.
    return ToBullet(p.position + p.rotation * (c.center() * p.scale), p.rotation);
}
}  // namespace

// Goes from the object's placement to the Bullet body's; BodyOrigin is the inverse. They differ
// only while m_shapeShifted is set: with an unrotated object at x = 5 and its part at offset x =
// 1, the Bullet body stands at x = 6, and BodyOrigin gives 5 back.
btTransform PhysicsWorld::RigidPlacement(const Rigidbody& body, const btTransform& placed) {
    return body.m_shapeShifted ? placed * ToBullet(body.m_shapeOffset, body.m_shapeRotation) : placed;
}

btTransform PhysicsWorld::BodyOrigin(const Rigidbody& body) {
    const btTransform& rigid = body.m_rigid->getWorldTransform();
    return body.m_shapeShifted ? rigid * ToBullet(body.m_shapeOffset, body.m_shapeRotation).inverse() : rigid;
}

// Compares against what NoteBuilt stored at the last build. The comparison is exact, so any change
// of size, centre or trigger flag leads to a rebuild.
bool PhysicsWorld::ChangedSinceBuilt(const Collider& c) {
    return c.ShapeSizes() != c.m_builtSizes || c.m_center != c.m_builtCenter ||
           c.m_isTrigger != c.m_builtTrigger;
}

void PhysicsWorld::NoteBuilt(Collider& c) {
    c.m_builtSizes = c.ShapeSizes();
    c.m_builtCenter = c.m_center;
    c.m_builtTrigger = c.m_isTrigger;
}

btCollisionObject* PhysicsWorld::BulletObject(const Collider& collider) {
    // The own object comes first because a trigger on a body has a follower object of its own
    // while also having m_body set. Only solid parts, those with an index of 0 or more, stand for
    // the body's object.
    if (collider.m_standalone) return collider.m_standalone.get();
    if (collider.m_body && collider.m_partIndex >= 0) return collider.m_body->m_rigid.get();
    return nullptr;
}

btTransform PhysicsWorld::BulletPlacement(const Collider& collider) const {
    // m_syncedLayer is the layer whose compound received the collider; the scene object's layer
    // may have changed since. The last case needs a collider whose body has been built, because
    // BodyOrigin reads m_rigid.
    if (collider.m_inCompound) return m_compounds[collider.m_syncedLayer]->Placement(collider);
    if (collider.m_standalone) return collider.m_standalone->getWorldTransform();
    return BodyOrigin(*collider.m_body) * ToBullet(collider.m_partOffset, collider.m_partRotation);
}

bool PhysicsWorld::JoinsCompound(Collider& collider) {
    // Bullet switches pairs off per object: a collider with pairs of its own switched off keeps its own.
    std::erase_if(collider.m_ignoring, [](const Ref<Collider>& r) { return !r; });
    // Destroyed partners were dropped just above, so a solid collider whose ignored partners are
    // all gone may join the compound again. SyncStatic notices such a change of answer and
    // rebuilds.
    return !collider.m_isTrigger && collider.m_ignoring.empty();
}

StaticCompound& PhysicsWorld::CompoundOf(int layer) {
    std::unique_ptr<StaticCompound>& compound = m_compounds[layer];
    if (!compound)
        compound =
            std::make_unique<StaticCompound>(m_bullet->world, layer, static_cast<int>(m_layerMasks[layer]));
    return *compound;
}

int PhysicsWorld::bulletObjects() const {
    return m_bullet->world.getNumCollisionObjects();
}

void PhysicsWorld::RemoveFromWorld(Collider& collider) {
    if (collider.m_inCompound) {
        // Must use the layer the collider was added under, so m_syncedLayer may not be overwritten
        // before this runs.
        CompoundOf(collider.m_syncedLayer).Remove(collider);
        collider.m_inCompound = false;
        return;
    }
    // Nothing is held, as on a first build or for a solid part of a body, so removing twice does
    // no harm.
    if (!collider.m_standalone) return;
    UnlinkIgnores(collider, *collider.m_standalone);
    // Bullet assigns the broadphase handle when an object is added, so a null handle means the
    // collider still waits in m_newStatics. It has to leave that list, or InsertNewStatics would
    // use the object freed below.
    if (collider.m_standalone->getBroadphaseHandle())
        m_bullet->world.removeCollisionObject(collider.m_standalone.get());
    else
        std::erase(m_newStatics, &collider);  // built, not yet inserted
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
    // Only the trigger parts' followers go here; solid parts have no object of their own and leave
    // with the rigid body.
    for (Collider* part : body.m_parts)
        RemoveFromWorld(*part);
    btRigidBody* rigid = body.m_rigid.get();
    if (!rigid) return;
    if (!body.m_isKinematic) {
        // The velocities live in the Bullet body while it exists. Saving them lets Rebuild hand
        // them to the replacement, so a dynamic body keeps moving through a reshape.
        body.m_velocity = FromBullet(rigid->getLinearVelocity());
        body.m_angularVelocity = FromBullet(rigid->getAngularVelocity());
    }
    // Relies on m_solidParts still describing the old body, which is why Rebuild clears the list
    // only after calling this.
    for (Collider* part : body.m_solidParts)
        UnlinkIgnores(*part, *rigid);
    // Bullet holds raw pointers, so the order matters: out of the world first, then the body is
    // freed, then the shape it pointed to.
    m_bullet->world.removeRigidBody(rigid);
    body.m_rigid.reset();
    body.m_ownShape.reset();
    MarkDirty(body);
}

void PhysicsWorld::Rebuild(Collider& collider) {
    // Comes first because it needs the old m_syncedLayer, and because the old object must be gone
    // before m_shape, which it points to, is replaced.
    RemoveFromWorld(collider);
    const Placement p = PlacementOf(collider.transform());
    const int layer = collider.sceneObject().layer();
    // Shapes need positive sizes, so a mirrored scale of (-2,1,1) builds as (2,1,1). SyncStatic
    // compares absolute scales for the same reason: flipping a sign alone asks for no new shape.
    collider.m_scale = glm::abs(p.scale);
    collider.m_shape = collider.MakeShape(collider.m_scale);
    collider.m_syncedPosition = p.position;
    collider.m_syncedRotation = p.rotation;
    collider.m_syncedLayer = layer;
    collider.m_dirty = false;
    NoteBuilt(collider);
    const btTransform placed = ShapePlacement(collider, p);
    if (JoinsCompound(collider)) {
        collider.m_inCompound = true;
        CompoundOf(layer).Add(collider, placed);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.m_shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.m_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserIndex(static_cast<int>(BulletOwner::Collider));
    object->setUserPointer(&collider);
    object->setWorldTransform(placed);
    // Static objects get their bounds refreshed when they move, not every step.
    object->setActivationState(ISLAND_SLEEPING);
    collider.m_standalone = std::move(object);
    // Only queued here: InsertNewStatics adds the object to Bullet and applies its switched-off
    // pairs at the end of the sync.
    m_newStatics.push_back(&collider);
}

void PhysicsWorld::InsertNewStatics() {
    // Colliders are built in their own order, which keeps our side of the work in cache, and go into
    // Bullet's trees scattered.
    ScatterForInsertion(m_newStatics);
    for (Collider* c : m_newStatics) {
        const int layer = c->m_syncedLayer;
        m_bullet->world.addCollisionObject(c->m_standalone.get(), static_cast<int>(LayerBit(layer)),
                                           static_cast<int>(m_layerMasks[layer]));
        UpdateIgnores(*c);
    }
    m_newStatics.clear();
    // Runs once per existing compound after the whole queue has been read, rather than once per
    // collider changed.
    for (std::unique_ptr<StaticCompound>& compound : m_compounds)
        if (compound) compound->Refresh();
}

void PhysicsWorld::Rebuild(Rigidbody& body) {
    RemoveFromWorld(body);
    body.m_solidParts.clear();
    const Placement p = PlacementOf(body.transform());
    const int layer = body.sceneObject().layer();
    // Part offsets are kept in the body's unrotated frame but in world units, with scale already
    // applied. For an unrotated body at (10,0,0) and a child at (10,2,0) with scale 2 and centre
    // (0,0.5,0), the offset is (0,3,0).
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
        NoteBuilt(*part);
        // Triggers keep -1, so BulletObject does not take the rigid body for theirs; solid parts
        // get their position in m_solidParts, which is also their child order in a compound shape.
        part->m_partIndex = -1;
        if (part->m_isTrigger) continue;
        part->m_partIndex = static_cast<int>(body.m_solidParts.size());
        body.m_solidParts.push_back(part);
        // The dot product with the identity is the quaternion's w, the cosine of half the angle.
        // Its absolute value is used because q and -q are the same rotation. The limit lets turns
        // below about 0.16 degrees count as none.
        offset = offset || glm::length(part->m_partOffset) > 1e-6f ||
                 glm::abs(glm::dot(part->m_partRotation, glm::quat(1, 0, 0, 0))) < 1 - 1e-6f;
    }

    btCollisionShape* shape = nullptr;
    body.m_shapeShifted = false;
    if (body.m_solidParts.size() == 1 && (!offset || body.m_isKinematic)) {
        // A dynamic body keeps a compound for an offset part: it turns about its object's origin.
        const Collider& part = *body.m_solidParts.front();
        // The collider keeps ownership of this shape and m_ownShape stays empty. An offset,
        // possible here only for a kinematic body, is carried by shifting the Bullet body instead
        // of wrapping the shape.
        shape = part.m_shape.get();
        body.m_shapeShifted = offset;
        body.m_shapeOffset = part.m_partOffset;
        body.m_shapeRotation = part.m_partRotation;
    } else if (body.m_solidParts.empty()) {
        // A body with no solid parts, perhaps only triggers, still needs a shape to be simulated
        // and to carry its followers.
        body.m_ownShape = std::make_unique<btEmptyShape>();
        shape = body.m_ownShape.get();
    } else {
        // The flag turns on Bullet's bounds tree over the children, used here from nine parts up.
        // The compound does not own its child shapes; they stay with the colliders.
        auto compound = std::make_unique<btCompoundShape>(body.m_solidParts.size() > 8);
        for (Collider* part : body.m_solidParts)
            compound->addChildShape(ToBullet(part->m_partOffset, part->m_partRotation), part->m_shape.get());
        shape = compound.get();
        body.m_ownShape = std::move(compound);
    }

    // A dynamic body gets its mass and inertia from ApplyBodySettings below.
    btRigidBody::btRigidBodyConstructionInfo info(body.m_isKinematic ? 0 : 1, nullptr, shape);
    // No motion state was passed in, so the start placement is set here and WriteBack reads the
    // world transform directly.
    info.m_startWorldTransform = RigidPlacement(body, ToBullet(p.position, p.rotation));
    body.m_rigid = std::make_unique<btRigidBody>(info);
    btRigidBody* rigid = body.m_rigid.get();
    rigid->setUserIndex(static_cast<int>(BulletOwner::Body));
    rigid->setUserPointer(&body);
    if (body.m_isKinematic) {
        // Bullet marks bodies of mass 0 static; a kinematic body must still meet static colliders.
        rigid->setCollisionFlags((rigid->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        // Keeps Bullet from putting the body to sleep when it stands still, so later moves by its
        // transform are still picked up.
        rigid->setActivationState(DISABLE_DEACTIVATION);
    }
    m_bullet->world.addRigidBody(rigid, static_cast<int>(LayerBit(layer)),
                                 static_cast<int>(m_layerMasks[layer]));
    if (!body.m_isKinematic) {
        // Must follow addRigidBody, which gives a non-static body the world's gravity and would
        // overwrite a setting made earlier.
        ApplyBodySettings(body);
        rigid->setLinearVelocity(ToBullet(body.m_velocity));
        rigid->setAngularVelocity(ToBullet(body.m_angularVelocity));
    }
    body.m_syncedPosition = p.position;
    body.m_syncedRotation = p.rotation;
    body.m_syncedScale = p.scale;
    body.m_syncedLayer = layer;
    body.m_dirty = false;
    // SyncBody compares this with the current flag, since switching between kinematic and dynamic
    // needs a new Bullet body.
    body.m_builtKinematic = body.m_isKinematic;

    for (Collider* part : body.m_parts) {
        if (!part->m_isTrigger) continue;
        // Each trigger part gets an object that follows the body without pushing anything. Unlike
        // solid parts, which meet others on the body's layer, it uses the layer of its own scene
        // object.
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
    // The followers were added without a placement. Once they are placed and all parts have their
    // objects, the switched-off pairs can be applied.
    PlaceFollowers(body);
    for (Collider* part : body.m_parts)
        UpdateIgnores(*part);
}

void PhysicsWorld::PlaceFollowers(Rigidbody& body) {
    std::optional<btTransform> origin;
    for (Collider* part : body.m_parts) {
        if (!part->m_standalone) continue;
        // Worked out on the first follower found, so a body without triggers pays nothing for it.
        if (!origin) origin = BodyOrigin(body);
        part->m_standalone->setWorldTransform(*origin * ToBullet(part->m_partOffset, part->m_partRotation));
        // Followers are marked sleeping, so their bounds have to be refreshed by hand after a
        // move.
        m_bullet->world.updateSingleAabb(part->m_standalone.get());
    }
}

// ---- keeping transforms and bodies in step ------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    SyncStatics();
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        Rigidbody& body = *m_bodies[i];
        if (body.m_dirty)
            Rebuild(body);
        else
            SyncBody(body);
    }
    m_anyDirty = false;
    // Recorded last, so EnsureSynced finds nothing to do until some transform changes again.
    m_syncedPlacements = Transform::placementChanges();
}

void PhysicsWorld::SyncStatics() {
    // By index: a rebuild may queue more.
    for (std::size_t i = 0; i < m_staticQueue.size(); ++i) {
        Collider* c = m_staticQueue[i];
        // Marks the collider as no longer queued before it is read, so a request made during its
        // own rebuild can queue it again at the end of the list.
        c->m_queueIndex = -1;
        ++m_staticReads;
        if (c->m_dirty)
            Rebuild(*c);
        else
            SyncStatic(*c);
    }
    m_staticQueue.clear();
    InsertNewStatics();
}

void PhysicsWorld::EnsureSynced() {
    // The placement count covers transforms in general, so moving an object without a collider
    // also causes a sync; statics that are not queued are still left unread.
    if (m_anyDirty || !m_staticQueue.empty() || m_syncedPlacements != Transform::placementChanges())
        SyncTransforms();
}

void PhysicsWorld::SyncStatic(Collider& c) {
    const Placement p = PlacementOf(c.transform());
    // These changes need a new shape or another Bullet object, or a different compound; a plain
    // move is handled below by placing the existing one.
    if (c.sceneObject().layer() != c.m_syncedLayer || glm::abs(p.scale) != c.m_scale ||
        ChangedSinceBuilt(c) || c.m_inCompound != JoinsCompound(c)) {
        Rebuild(c);
        return;
    }
    if (p.position == c.m_syncedPosition && p.rotation == c.m_syncedRotation) return;
    const btTransform placed = ShapePlacement(c, p);
    if (c.m_inCompound) {
        CompoundOf(c.m_syncedLayer).Place(c, placed);
    } else {
        c.m_standalone->setWorldTransform(placed);
        m_bullet->world.updateSingleAabb(c.m_standalone.get());
    }
    c.m_syncedPosition = p.position;
    c.m_syncedRotation = p.rotation;
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
    const Placement p = PlacementOf(body.transform());
    if (body.sceneObject().layer() != body.m_syncedLayer || p.scale != body.m_syncedScale ||
        body.m_isKinematic != body.m_builtKinematic) {
        Rebuild(body);
        return;
    }
    // Mass and gravity can change on the living Bullet body, so they need no rebuild.
    if (body.m_mass != body.m_builtMass || body.m_useGravity != body.m_builtGravity) ApplyBodySettings(body);
    // Parts whose sizes changed, or on child objects that moved against the body, reshape it.
    for (Collider* part : body.m_parts) {
        if (ChangedSinceBuilt(*part)) {
            Rebuild(body);
            return;
        }
        if (&part->sceneObject() == &body.sceneObject()) continue;
        const Placement q = PlacementOf(part->transform());
        if (q.position != part->m_syncedPosition || q.rotation != part->m_syncedRotation ||
            glm::abs(q.scale) != part->m_scale) {
            // The body's own placement is unchanged, so the child moved against it and the stored
            // part offsets are out of date.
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
    const btTransform placed = RigidPlacement(body, ToBullet(p.position, p.rotation));
    rigid.setWorldTransform(placed);
    // A kinematic body keeps its previous placement as the start of its move: Bullet derives its velocity.
    if (!body.m_isKinematic) {
        // A dynamic body moved by its transform is teleported: the interpolation placement jumps
        // too, so the jump is not taken for motion. Waking it matters because a sleeping body
        // would stay hanging in its new place.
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
        // Kinematic bodies are driven by their transforms, and sleeping ones have not moved, so
        // neither is written back.
        if (!rigid || body->m_isKinematic || !rigid->isActive()) continue;
        // Can be used as the object's placement without BodyOrigin, because Rebuild shifts only
        // kinematic bodies and those were skipped above.
        const btTransform& t = rigid->getWorldTransform();
        Transform& transform = body->transform();
        transform.SetPosition(FromBullet(t.getOrigin()));
        transform.SetRotation(FromBullet(t.getRotation()));
        // Read back rather than copied from Bullet: under a parent, the conversion to local values
        // and back can round differently. SyncBody compares exactly and would otherwise take the
        // rounding for a move and wake the body.
        const Placement p = PlacementOf(transform);
        body->m_syncedPosition = p.position;
        body->m_syncedRotation = p.rotation;
        for (Collider* part : body->m_parts)
            if (&part->sceneObject() != &body->sceneObject()) {
                // Child parts moved along with the body. Without new stored placements, the next
                // SyncBody would find them changed while the body is not, and rebuild it.
                const Placement q = PlacementOf(part->transform());
                part->m_syncedPosition = q.position;
                part->m_syncedRotation = q.rotation;
            }
        PlaceFollowers(*body);
    }
}

}  // namespace engine
