#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and the world
// values derived from them. Forward is +Z, up +Y, right +X. Euler angles are in degrees, applied as
// yaw (Y), then pitch (X), then roll (Z).
//
// World values are cached: a transform recomputes them only after it or one of its parents changed, so
// reading a world position is a load rather than a walk up the parents.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;
class Transform;

// Something that derives state from a transform (a static collider's place in the physics world). It is
// told when the transform's world placement changes (its own, a parent's, a new parent) or when its object
// changes in another way watchers read (its layer, fields written from outside), and re-reads what it needs
// later. It hears at least once of changes made since it last read the transform's world values (changes
// made before it reads again may reach it only once). Watching costs nothing while nothing changes.
class TransformWatcher {
public:
    virtual void WatchedTransformChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* m_nextWatcher = nullptr;
};

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return *m_owner; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return m_localPosition; }
    const glm::quat& localRotation() const { return m_localRotation; }
    const glm::vec3& localScale() const { return m_localScale; }
    void SetLocalPosition(const glm::vec3& p) {
        m_localPosition = p;
        PlacementChanged();
    }
    // A rotation that is already of unit length is kept bit for bit, so that placements read back exactly.
    void SetLocalRotation(const glm::quat& r) {
        m_localRotation = Normalized(r);
        PlacementChanged();
    }
    void SetLocalScale(const glm::vec3& s) {
        m_localScale = s;
        PlacementChanged();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale, ignoring any shear of rotated non-uniform parents.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
    // Turns the object so that forward points at `target` (world), keeping `worldUp` up.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    // The rotation whose forward is `direction` with `worldUp` up. [Limit: direction not zero]
    static glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& worldUp = {0, 1, 0});

    // `r` scaled to unit length; unchanged when it already is (within float rounding).
    static glm::quat Normalized(const glm::quat& r);
    // Quaternion of Euler angles in degrees, in this engine's order.
    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

    // Grows whenever any transform's placement (or any object's parent) changes: lets the physics skip
    // re-reading every placement before a query when nothing moved.
    static std::uint64_t placementChanges() { return s_placementChanges; }

    // The object got a new parent (or none): its world placement and its descendants' changed.
    void ParentChanged() { PlacementChanged(); }

    // `watcher` [Limit: watching no transform] hears of this transform's changes until removed.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);
    // Tells the watchers that the object changed in a way other than its placement.
    void NotifyWatchers();

private:
    static inline std::uint64_t s_placementChanges = 0;

    // Marks the world values of this transform and of its descendants stale and tells their watchers.
    void PlacementChanged();
    // The same for a descendant; stops where the values are stale already, since everything below such a
    // transform is stale too and its watchers have heard of it (they clear the staleness by reading).
    void ParentPlacementChanged();
    void MarkChildrenStale();
    void Refresh() const;

    SceneObject* m_owner;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    TransformWatcher* m_watchers = nullptr;

    // World values as of the last Refresh.
    mutable bool m_stale = true;
    mutable glm::mat4 m_world{1.0f};
    mutable glm::vec3 m_worldPosition{0.0f};
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_lossyScale{1.0f};
};

}  // namespace engine
