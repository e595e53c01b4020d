#pragma once
// The "_OffSetV" vector of a renderer's material: its x and y bend the drawn shape sideways and upwards in
// the vertex step, by an amount that grows with the square of the distance in front of the camera, so a
// straight tunnel seen from inside appears to curve away. Zero draws the shape where it is.
#include <string_view>

#include <glm/vec4.hpp>

namespace engine {

struct MaterialOffset {
    static constexpr std::string_view kName = "_OffSetV";
    // World units of bend per unit of offset at a distance of one unit, growing with distance squared.
    static constexpr float kBendPerDistanceSquared = 0.0001f;

    glm::vec4 value{0.0f};

    // Sets the vector named `property`; false (nothing set) for a name the material does not have.
    bool Set(std::string_view property, const glm::vec4& vector) {
        if (property != kName) return false;
        value = vector;
        return true;
    }
};

}  // namespace engine
