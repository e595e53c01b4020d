#pragma once
// What a collision step receives: the other collider of a solid pair that came into contact in the last
// physics simulation, and the contact points found between the two.
#include <glm/vec3.hpp>
#include <span>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    glm::vec3 point{0.0f};   // world position, midway between the two surfaces
    glm::vec3 normal{0.0f};  // unit world direction from the other collider toward the receiving one
    float separation = 0;    // distance between the surfaces: negative when they overlap
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Collider* thisCollider = nullptr;  // the receiver's own collider that was touched
    Rigidbody* rigidbody = nullptr;    // the other collider's body, nullptr for a static collider
    // Valid only during the collision step; copy what must be kept. At least one point.
    std::span<const ContactPoint> contacts;

    SceneObject& sceneObject() const;
};

}  // namespace engine
