#pragma once
// Average position and average velocity of a set of components. Null entries (and, for the velocity,
// components whose object has no rigid body) count in the divisor, so an empty set gives a vector of
// not-a-numbers.
#include <glm/vec3.hpp>

#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Core::Utilities {

class VectorHelper {
public:
    template <typename Components>
    static glm::vec3 FindAveragePosition(const Components& components) {
        glm::vec3 sum(0.0f);
        float count = 0;
        for (const auto* c : components) {
            ++count;
            if (c) sum += c->transform().position();
        }
        return sum / count;
    }

    template <typename Components>
    static glm::vec3 FindAverageVelocity(const Components& components) {
        glm::vec3 sum(0.0f);
        float count = 0;
        for (const auto* c : components) {
            ++count;
            if (!c) continue;
            if (const auto* body = c->template GetComponent<engine::Rigidbody>()) sum += body->velocity();
        }
        return sum / count;
    }
};

}  // namespace Core::Utilities
