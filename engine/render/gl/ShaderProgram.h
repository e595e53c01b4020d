#pragma once
// A linked GLSL program made from a vertex and a fragment body written in the subset that OpenGL 3.3 core
// and OpenGL ES 3.0 share; the version line (and, for ES, the default precisions) is put in front here.
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace engine::render::gl {

enum class GlslDialect { Desktop, Es };

// The dialect of the current context.
inline GlslDialect ContextDialect() {
    return epoxy_is_desktop_gl() ? GlslDialect::Desktop : GlslDialect::Es;
}

class ShaderProgram {
public:
    // Compiles and links in the current context. Throws std::runtime_error naming `name` and carrying the
    // driver's log when either stage or the link fails.
    ShaderProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                  GlslDialect dialect = ContextDialect());
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint id() const { return m_program; }
    void Use() const { glUseProgram(m_program); }
    // -1 when the program has no such uniform (the driver may drop unused ones).
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_program, name); }

private:
    GLuint m_program = 0;
};

// The full source of one stage in `dialect`, as handed to the driver.
std::string ShaderSource(std::string_view body, GlslDialect dialect);

}  // namespace engine::render::gl
