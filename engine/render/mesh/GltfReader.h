#pragma once
// Reads glTF 2.0 models (a .gltf file with its buffers embedded or beside it in the same folder): triangle
// meshes with positions, normals (made flat where missing) and vertex colours, the base colour and
// emission of their materials, the node tree of the default scene and its animation clips of node
// translation, rotation and scale. Textures, skins and morph targets are not read. A buffer may only be a
// data address or a file inside the model's own folder.
#include <filesystem>
#include <string>

#include "engine/base/Errors.h"
#include "engine/render/mesh/Model.h"

namespace engine::render {

// A model file that does not read; what() names the file and the problem.
class ModelError : public Error {
public:
    using Error::Error;
};

// The largest model file read, in bytes.
inline constexpr std::size_t kMaxModelFileBytes = 32u << 20;

// Throws ModelError. The model is named after the file's stem.
Model ReadGltfFile(const std::filesystem::path& file);
// The same from the text of a .gltf file; `file` names it in messages and its folder holds its buffers.
Model ReadGltfText(const std::string& text, const std::filesystem::path& file);

}  // namespace engine::render
