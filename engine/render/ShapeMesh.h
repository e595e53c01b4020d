#pragma once
// The triangles of each shape a ShapeRenderer draws, in the object's own space, made once and shared.
// Every triangle is wound so that (b - a) x (c - a) points out of the shape (up for the plane).
#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/ShapeRenderer.h"

namespace engine::render {

using Triangle = std::array<glm::vec3, 3>;

const std::vector<Triangle>& ShapeMesh(Shape shape);

}  // namespace engine::render
