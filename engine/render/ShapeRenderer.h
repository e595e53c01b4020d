#pragma once
// Draws its scene object as a flat-shaded shape of one colour, sized by the object's transform: a box of
// 1 x 1 x 1, a sphere of diameter 1, a cylinder and a capsule of height 2 and diameter 1 along the object's
// up axis, a plane of 1 x 1 facing up and a ring (a thin flat band of outer diameter 1, for range markers on
// the ground) facing up, both seen from both sides. All are centred on the object. Lit by the sun
// and the sky, shadowed, and see-through where the colour's alpha is below 1.
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/object/Component.h"
#include "engine/render/MaterialOffset.h"

namespace engine {

enum class Shape : std::uint8_t { Box, Sphere, Cylinder, Capsule, Plane, Ring };

class ShapeRenderer : public Component {
public:
    Shape shape = Shape::Box;
    Color color = Color::White();
    // Glows in its colour, unlit and unshaded (lamps, checkpoints, sparks).
    bool emissive = false;
    // Set at run time (a swaying tunnel); not content.
    MaterialOffset offsetV;
};

}  // namespace engine
