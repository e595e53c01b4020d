#pragma once
// Something a launcher can send off: placed at `start`, then aimed at a point, along a direction or at a
// velocity. `fired` is raised once it is on its way.
#include <glm/vec3.hpp>

#include "engine/event/Event.h"

namespace ActionGameFramework::Projectiles {

class IProjectile {
public:
    virtual ~IProjectile() = default;

    virtual engine::Event<>& fired() = 0;
    virtual void FireAtPoint(const glm::vec3& start, const glm::vec3& target) = 0;
    virtual void FireInDirection(const glm::vec3& start, const glm::vec3& direction) = 0;
    virtual void FireAtVelocity(const glm::vec3& start, const glm::vec3& velocity) = 0;
};

}  // namespace ActionGameFramework::Projectiles
