/*
 * Copies the engine's colliders into a separate Bullet world once, at construction, then lets the
 * caller drive that world frame by frame. The constructor walks the active and the surviving
 * scene, turns each collider found into a shape and an object, and notes which objects belong to
 * which mover. Place then overwrites the transforms of one mover's objects and Step advances the
 * world, so a frame places its movers first. Everything lives in Parts, whose declaration order
 * also fixes the order of teardown.
 */
#include "bench/support/RawPhysicsScene.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <map>

#include <glm/gtc/quaternion.hpp>

#include "engine/loop/Engine.h"
#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace bench_support {

namespace {

// One layer for each bit of the int that Bullet uses as a filter mask.
constexpr int kLayers = 32;

btVector3 Bullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

// Expects a scale without negative parts, which the caller ensures. Bullet boxes take half
// extents: a size of (2, 1, 1) scaled by (3, 1, 1) gives (3, 0.5, 0.5). A sphere can't be
// stretched, so its largest scale counts.
std::unique_ptr<btCollisionShape> ShapeOf(const engine::Collider& collider, const glm::vec3& scale) {
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
        return std::make_unique<btBoxShape>(Bullet(box->size() * scale * 0.5f));
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
        return std::make_unique<btSphereShape>(sphere->radius() * std::max({scale.x, scale.y, scale.z}));
    // A cast to a reference throws std::bad_cast for a collider of another kind, so a new kind
    // needs its own branch above.
    const auto& capsule = dynamic_cast<const engine::CapsuleCollider&>(collider);
    const int axis = capsule.direction();
    float across = 0;
    // The radius follows the larger scale of the two axes across the capsule; the scale along it
    // affects only the length.
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
    const float radius = capsule.radius() * across;
    // Bullet measures a capsule between the centres of its caps, so both radii come off the full
    // height: height 2 and radius 0.5 leave a segment of 1. A capsule shorter than its caps is
    // held at 0, which makes it a sphere.
    const float segment = std::max(0.0f, capsule.height() * scale[axis] - 2.0f * radius);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, segment);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, segment);
        default:
            return std::make_unique<btCapsuleShape>(radius, segment);
    }
}

template <typename Visit>
void ForEachCollider(const engine::SceneObject& object, Visit& visit) {
    // An inactive object ends the walk for its whole subtree, whatever its children's own flags
    // say.
    if (!object.activeSelf()) return;
    for (const auto& component : object.components())
        if (const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
            collider && collider->inWorld())
            visit(*collider);
    for (const auto& child : object.children())
        ForEachCollider(*child, visit);
}

}  // namespace

// Members are built from top to bottom: the world takes pointers to the four above it. They are
// destroyed in reverse, so objects go before the shapes they point to, and both go before the
// world.
struct RawPhysicsScene::Parts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet's own sphere and box test, which its default configuration leaves out, saves a convex search
    // for each enemy standing inside a box; the leaves of movers reach ahead of them, as the engine's do.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;
    Parts() {
        boxSphere.m_swapped = true;
        // The dispatcher looks up a pair by its types in order, so sphere-box and box-sphere are
        // both registered; the swapped flag tells the second that the box comes first.
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        broadphase.setVelocityPrediction(1);
    }
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // One entry for each collider of a mover, so a mover may have several or none. The pointer
    // doesn't own; `objects` does.
    struct Mover {
        btCollisionObject* object;
        glm::vec3 offset;  // from the mover's position
    };
    std::vector<std::vector<Mover>> movers;
    float fixedStep = 0.02f;
};

RawPhysicsScene::RawPhysicsScene(engine::Engine& engine,
                                 const std::vector<const engine::SceneObject*>& movers)
    : m_parts(std::make_unique<Parts>()) {
    Parts& parts = *m_parts;
    parts.fixedStep = engine.time().fixedDeltaTime();
    // Bullet then refreshes bounds in a step only for objects that are active.
    parts.world.setForceUpdateAllAabbs(false);
    const engine::PhysicsWorld& physics = engine.subsystem<engine::PhysicsWorld>();
    parts.world.setGravity(Bullet(physics.gravity()));
    std::map<const engine::SceneObject*, std::size_t> moverIndex;
    for (std::size_t i = 0; i < movers.size(); ++i)
        moverIndex[movers[i]] = i;
    parts.movers.resize(movers.size());

    auto add = [&](const engine::Collider& collider) {
        const engine::Transform& transform = collider.transform();
        // A mirrored object has negative scales, which would give shapes negative sizes.
        const glm::vec3 scale = glm::abs(transform.lossyScale());
        const glm::quat rotation = transform.rotation();
        // The centre is scaled in local space, then turned, then moved: centre (0, 1, 0) at scale
        // 2 without rotation lies 2 above the object.
        const glm::vec3 position = transform.position() + rotation * (collider.center() * scale);
        btCollisionShape* shape = parts.shapes.emplace_back(ShapeOf(collider, scale)).get();
        // btQuaternion takes w last, whereas glm's own constructor takes it first, so the parts
        // are passed by name.
        const btTransform placed(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                 Bullet(position));
        const engine::Rigidbody* body = collider.attachedRigidbody();
        // A trigger on a dynamic body takes the kinematic branch: without contact response, a
        // simulated one would fall through the ground.
        const bool dynamic = body && !body->isKinematic() && !collider.isTrigger();
        std::unique_ptr<btCollisionObject> object;
        if (dynamic) {
            btVector3 inertia(0, 0, 0);
            shape->calculateLocalInertia(body->mass(), inertia);
            btRigidBody::btRigidBodyConstructionInfo info(body->mass(), nullptr, shape, inertia);
            // There is no motion state to supply a pose, so the body starts from this one.
            info.m_startWorldTransform = placed;
            object = std::make_unique<btRigidBody>(info);
        } else if (body) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
            info.m_startWorldTransform = placed;
            object = std::make_unique<btRigidBody>(info);
            // Zero mass has made the body static; this replaces that flag with the kinematic one.
            object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            // A body that fell asleep would no longer have its bounds refreshed after Place moved
            // it.
            object->setActivationState(DISABLE_DEACTIVATION);
        } else {
            object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape);
            object->setWorldTransform(placed);
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        }
        // Added with OR after the kind is set, since setting the flags outright would erase static
        // or kinematic.
        if (collider.isTrigger())
            object->setCollisionFlags(object->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        const int layer = collider.sceneObject().layer();
        int mask = 0;
        // Sets a bit for every layer this one may touch. Bullet accepts a pair only if each side's
        // group is in the other's mask.
        for (int other = 0; other < kLayers; ++other)
            if (!physics.GetIgnoreLayerCollision(layer, other))
                mask |= static_cast<int>(engine::LayerBit(other));
        const int group = static_cast<int>(engine::LayerBit(layer));
        // Rigid bodies must enter through addRigidBody to be simulated; upcast gives null for the
        // plain static objects.
        if (auto* rigid = btRigidBody::upcast(object.get()))
            parts.world.addRigidBody(rigid, group, mask);
        else
            parts.world.addCollisionObject(object.get(), group, mask);
        // The offset is kept in world axes as it was at construction, and colliders without a body
        // are never movers.
        if (body)
            if (const auto found = moverIndex.find(&body->sceneObject()); found != moverIndex.end())
                parts.movers[found->second].push_back(
                    {object.get(), position - body->transform().position()});
        // Moving the pointer leaves the object at its address, so the Mover entries stay valid as
        // the vector grows.
        parts.objects.push_back(std::move(object));
    };
    for (const engine::Scene* scene : {&engine.scenes().active(), &engine.scenes().surviving()})
        for (const auto& root : scene->roots())
            ForEachCollider(*root, add);
}

RawPhysicsScene::~RawPhysicsScene() {
    // The world's destructor still visits the objects it holds, and by then these would be freed.
    for (auto& object : m_parts->objects)
        m_parts->world.removeCollisionObject(object.get());
}

void RawPhysicsScene::Place(std::size_t index, const glm::vec3& position) {
    // `index` must be below the number of movers given to the constructor. A mover without
    // colliders has an empty list, and nothing happens.
    for (const Parts::Mover& mover : m_parts->movers[index]) {
        btTransform placed = mover.object->getWorldTransform();
        placed.setOrigin(Bullet(position + mover.offset));
        mover.object->setWorldTransform(placed);
    }
}

void RawPhysicsScene::Step(float seconds) {
    // At most one fixed step runs per call. With a step of 0.02, a frame of 0.05 makes two due:
    // one runs, the other is dropped, and 0.01 carries over. A frame shorter than the step may run
    // none.
    m_parts->world.stepSimulation(seconds, 1, m_parts->fixedStep);
}

int RawPhysicsScene::objects() const {
    return static_cast<int>(m_parts->objects.size());
}

}  // namespace bench_support
