#pragma once
// What the health events carry: the record that changed, its health before and after, and the side that
// caused the change (nullptr for changes without a cause); a hit adds where it landed.
#include <cmath>

#include <glm/vec3.hpp>

namespace Core::Health {

class Damageable;
class IAlignmentProvider;

struct HealthChangeInfo {
    Damageable* damageable = nullptr;
    float oldHealth = 0;
    float newHealth = 0;
    const IAlignmentProvider* damageAlignment = nullptr;

    float healthDifference() const { return newHealth - oldHealth; }
    float absHealthDifference() const { return std::abs(newHealth - oldHealth); }
};

struct HitInfo {
    HealthChangeInfo healthChangeInfo;
    glm::vec3 damagePoint{0.0f};
};

}  // namespace Core::Health
