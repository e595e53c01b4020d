#pragma once
// Average position of a set of components. Null entries count in the divisor, so an empty set gives a
// vector of not-a-numbers.
#include <glm/vec3.hpp>

#include "engine/object/Transform.h"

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
};

}  // namespace Core::Utilities
