#pragma once
// Splits a mesh's triangles by colour for the renderer, which gives a whole triangle list one colour while a
// mesh colours its vertices (the bands and speckles of a terrain). Each triangle takes the mean colour of its
// corners, rounded to a few steps a channel so that a mesh makes only a handful of lists.
#include <vector>

#include "engine/render/mesh/Model.h"

namespace engine::render {

// The groups in a fixed order (by rounded colour), each with the mean colour of its own triangles.
std::vector<ColorGroup> GroupByColor(const Mesh& mesh);

}  // namespace engine::render
