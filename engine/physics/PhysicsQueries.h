#pragma once
// Values of the physics queries: layer masks, whether a query sees triggers, and the first hit of a cast.
#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>

namespace engine {

class Collider;

// A set of layers 0-31: bit n stands for layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr LayerMask LayerBit(int layer) {
    return LayerMask{1} << layer;
}

// A cast or overlap sees trigger colliders unless told to ignore them.
enum class QueryTriggers { Include, Ignore };

// Length of a ray or sphere cast that goes on for ever.
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};   // world point where the ray (or the swept sphere) touches the collider
    glm::vec3 normal{0.0f};  // unit surface normal of the collider at `point`
    float distance = 0;      // from the cast's origin along its direction to the hit
};

}  // namespace engine
