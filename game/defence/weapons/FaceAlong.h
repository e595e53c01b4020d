#pragma once
// Turns a projectile's object to look along its flight.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/object/Transform.h"

namespace ActionGameFramework::Projectiles {

// Kept as it is for a (near) zero direction.
inline void FaceAlong(engine::Transform& transform, const glm::vec3& direction) {
    if (glm::length(direction) > 1e-5f) transform.SetRotation(engine::Transform::LookRotation(direction));
}

}  // namespace ActionGameFramework::Projectiles
