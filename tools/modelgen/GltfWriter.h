#pragma once
// Writes a model as the text of a .gltf file with its one buffer embedded, in the form GltfReader reads back:
// a mesh of one primitive per material on each node, vertex positions, normals and colours, materials with
// a base colour (and the same emission when emissive), and the clips as animations.
#include <string>

#include "engine/render/mesh/Model.h"

namespace modelgen {

// Throws std::runtime_error when the model cannot be written.
std::string WriteGltf(const engine::render::Model& model);

}  // namespace modelgen
