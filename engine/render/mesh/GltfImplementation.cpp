// The glTF library's own code, compiled here from its header (see TinyGltf.h): the headless program then
// needs neither the library's shared object nor the image library it links.
#define TINYGLTF_IMPLEMENTATION
#include "engine/render/mesh/TinyGltf.h"
