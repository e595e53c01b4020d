#pragma once
// The glTF library as the game uses it, without image decoding or encoding: the game draws no textures,
// so reading and writing models needs no image library. Include this instead of <tiny_gltf.h>, so that
// every file sees the library the same way (GltfImplementation.cpp compiles its code).
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
