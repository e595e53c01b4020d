#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and the world
// values derived from them. Forward is +Z, up +Y, right +X. Euler angles are in degrees, applied as
// yaw (Y), then pitch (X), then roll (Z).
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(&owner) {}

    SceneObject& sceneObject() const { return *m_owner; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return m_localPosition; }
    const glm::quat& localRotation() const { return m_localRotation; }
    const glm::vec3& localScale() const { return m_localScale; }
    void SetLocalPosition(const glm::vec3& p) {
        m_localPosition = p;
        NotePlacementChange();
    }
    // A rotation that is already of unit length is kept bit for bit, so that placements read back exactly.
    void SetLocalRotation(const glm::quat& r) {
        m_localRotation = Normalized(r);
        NotePlacementChange();
    }
    void SetLocalScale(const glm::vec3& s) {
        m_localScale = s;
        NotePlacementChange();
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

    // `r` scaled to unit length; unchanged when it already is (within float rounding).
    static glm::quat Normalized(const glm::quat& r);
    // Quaternion of Euler angles in degrees, in this engine's order.
    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

    // Grows whenever any transform's placement (or any object's parent) changes: lets the physics skip
    // re-reading every placement before a query when nothing moved.
    static std::uint64_t placementChanges() { return s_placementChanges; }
    static void NotePlacementChange() { ++s_placementChanges; }

private:
    static inline std::uint64_t s_placementChanges = 0;

    SceneObject* m_owner;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
};

}  // namespace engine
