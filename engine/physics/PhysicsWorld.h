#pragma once
// The physics world of one engine run, over Bullet: gravity, the layer collision matrix, the simulation run
// after each fixed step's physics steps, then the trigger and collision steps, and the queries.
//
// Each fixed step: placements moved by transforms go to the world -> one simulation step -> dynamic bodies
// write their placements back -> trigger enter steps, trigger exit steps, collision enter steps, each list
// in the order the colliders were created. Both colliders of a pair receive the step, the one created first
// first; every active and enabled component on the receiving collider's object gets it.
//
// A collider leaving the world (disabled, its object deactivated or destroyed) ends its pairs without any
// exit step; it enters again when it comes back inside. Objects that must notice a destroyed neighbour
// listen to its own events instead.
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/loop/FramePhases.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PairRecord.h"
#include "engine/physics/PhysicsQueries.h"

class btCollisionObject;
class btTransform;

namespace engine {

class Engine;
class SceneObject;
class Component;
class Collider;
class Rigidbody;
class StaticCompound;
struct BulletParts;

class PhysicsWorld {
public:
    static constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world, made on first use.
    static PhysicsWorld& Current();

    glm::vec3 gravity() const { return m_gravity; }
    void SetGravity(const glm::vec3& gravity);

    // Whether colliders on layers a and b meet (all pairs do at first). [Limit: layers 0..31] else
    // ArgumentOutOfRangeError
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Switches off (or back on) contacts and trigger steps between two colliders; kept while they are out
    // of the world. Colliders that are parts of one body share its contacts: ignoring one part ignores the
    // body for that other collider.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

    // First collider hit by the ray from `origin` along `direction` (need not be unit length) within
    // `maxDistance` [opt: kUnlimited], on a layer of `mask`. Nothing for a zero direction.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kUnlimited, LayerMask mask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Include);
    // Where the ray meets `collider` alone, whatever its layer (both in the world).
    std::optional<RaycastHit> Raycast(Collider& collider, const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kUnlimited);
    // First collider touched by a sphere of `radius` swept from `origin` along `direction`; `distance` is
    // how far its centre travelled. Colliders the sphere already overlaps at the start are not reported.
    std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance = kUnlimited, LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Include);
    // Colliders overlapping the sphere, written into `results` in creation order; returns how many were
    // written (at most results.size(): the rest are left out).
    int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                      LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
    // Whether the two colliders' volumes overlap now (both must be in the world).
    bool Overlaps(const Collider& a, const Collider& b);
    // Whether any collider of `a` or its descendants overlaps any of `b` or its descendants.
    bool ObjectsOverlap(const SceneObject& a, const SceneObject& b);

    // One simulation step of `seconds` and its trigger and collision steps (the engine calls it after the
    // physics steps of each fixed step).
    void Step(float seconds);
    // Gives every moved transform and changed collider to the world (queries and steps do it themselves).
    void SyncTransforms();

    // Internal to the physics components.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void MarkDirty(Collider& collider);
    void MarkDirty(Rigidbody& body);
    // A static collider to re-read at the next sync (its transform or object changed).
    void Requeue(Collider& collider);

    // Static colliders the world has read from their objects (built, or re-placed after a move) since it
    // was made: the work of keeping them in step, which stays flat while none of them moves.
    std::uint64_t staticReads() const { return m_staticReads; }
    // Objects in the Bullet world now: one per body and per trigger, and one for all the solid static
    // colliders of each layer (a few more for statics with pairs switched off), so that Bullet's own work in
    // a step follows what moves, not the size of the level.
    int bulletObjects() const;
    void ApplyBodySettings(Rigidbody& body);

private:
    enum class StepKind { Enter, Exit, Collision };
    struct PendingStep {
        StepKind kind;
        PairRecord record;
        std::size_t contactBegin, contactCount;  // in m_pendingContacts, for collisions
    };

    // The Bullet object that holds `collider` apart from other colliders (its own, or its body's): none for
    // one held in a static compound.
    static btCollisionObject* BulletObject(const Collider& collider);
    // Where the Bullet world holds `collider`'s shape now.
    btTransform BulletPlacement(const Collider& collider) const;
    // Where the Bullet body of `body` stands for its object's placement `placed`, and back.
    static btTransform RigidPlacement(const Rigidbody& body, const btTransform& placed);
    static btTransform BodyOrigin(const Rigidbody& body);
    static bool JoinsCompound(Collider& collider);
    StaticCompound& CompoundOf(int layer);
    static bool ChangedSinceBuilt(const Collider& collider);
    static void NoteBuilt(Collider& collider);
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void Rebuild(Collider& collider);
    void Rebuild(Rigidbody& body);
    void RemoveFromWorld(Collider& collider);
    void RemoveFromWorld(Rigidbody& body);
    void SyncStatics();
    void InsertNewStatics();
    void SyncStatic(Collider& collider);
    void Unqueue(Collider& collider);
    void SyncBody(Rigidbody& body);
    void PlaceFollowers(Rigidbody& body);
    void WriteBack();
    void UpdateIgnores(Collider& collider);
    void UnlinkIgnores(const Collider& collider, btCollisionObject& object);
    void ApplyIgnore(btCollisionObject& a, btCollisionObject& b);
    void ForgetPairs(const Collider& collider);
    void CollectPairs();
    void GatherContacts(const PairRecord& pair);
    void SendSteps();
    void Send(Collider& receiver, Collider& other, StepKind kind, const Collision* collision);
    void EnsureSynced();
    float ReachFrom(const glm::vec3& origin) const;

    std::unique_ptr<BulletParts> m_bullet;
    std::array<std::unique_ptr<StaticCompound>, 32> m_compounds;  // by layer, made on first use
    glm::vec3 m_gravity = kDefaultGravity;
    std::array<std::uint32_t, 32> m_layerMasks;
    std::vector<Collider*> m_statics;
    std::vector<Collider*> m_staticQueue;  // static colliders to re-read, each once
    std::vector<Collider*> m_newStatics;   // built by this sync, to insert at its end
    std::uint64_t m_staticReads = 0;
    std::vector<Rigidbody*> m_bodies;
    std::uint64_t m_syncedPlacements = ~std::uint64_t{0};
    bool m_anyDirty = false;

    // Pairs found after the last step, sorted, and the ones found now.
    std::vector<PairRecord> m_inside, m_insideNow, m_touching, m_touchingNow;
    std::vector<ContactPoint> m_contactsView;  // of one collision, in the receiver's view
    std::vector<PendingStep> m_pending;
    std::vector<ContactPoint> m_pendingContacts;
    std::vector<Collider*> m_overlapFound;
    std::vector<Component*> m_receivers;
    FrameHookHandle m_simulation;
};

}  // namespace engine
