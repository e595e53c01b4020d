#pragma once
// The renderer's GLSL, as bodies without a version line (see ShaderProgram.h), so each compiles both for
// OpenGL 3.3 core and for OpenGL ES 3.0.
#include <array>
#include <string_view>

namespace engine::render::gl {

struct ShaderPair {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
};

// Per-instance attributes shared by the world and shadow programs: the model matrix in locations 2 to 5,
// the colour in 6 and the emissive flag in 7; the mesh gives position (0) and normal (1).
inline constexpr int kInstanceModel = 2;
inline constexpr int kInstanceColor = 6;
inline constexpr int kInstanceEmissive = 7;

// Lit meshes: sun with a shadow map, sky and ground ambient light, distance fog.
extern const ShaderPair kWorldShaders;
// Depth only, seen from the sun.
extern const ShaderPair kShadowShaders;
// Camera-facing quads of particle sparks.
extern const ShaderPair kSparkShaders;
// Camera-facing ribbons of trails.
extern const ShaderPair kTrailShaders;
// UI quads and triangles in screen pixels, textured (texts) or plain.
extern const ShaderPair kUiShaders;
// The sky gradient over the whole screen, one triangle made from the vertex index (no vertex buffer).
extern const ShaderPair kSkyShaders;

inline constexpr std::array<const ShaderPair*, 6> kAllShaders{&kWorldShaders, &kShadowShaders, &kSparkShaders,
                                                              &kTrailShaders, &kUiShaders,     &kSkyShaders};

}  // namespace engine::render::gl
