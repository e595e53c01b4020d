#pragma once

namespace engine::render::gl {

// The kind of OpenGL context: desktop OpenGL 3.3 core, or OpenGL ES 3.0 as phones and tablets have it.
enum class GlApi { Desktop, Es };

}  // namespace engine::render::gl
