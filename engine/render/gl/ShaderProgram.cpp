/*
 * Turns a pair of GLSL bodies into a linked program, or throws with the driver's log. The
 * constructor compiles the vertex stage, then the fragment stage, each through Compile, which has
 * ShaderSource put the version line in front, and then links them. Each failure deletes the GL
 * objects made so far before throwing, because the destructor does not run for an object whose
 * constructor threw.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <stdexcept>

namespace engine::render::gl {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null. At least one character is allocated even when
    // there is no log; the loop below strips it, giving an empty string.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view body, GlslDialect dialect) {
    const std::string source = ShaderSource(body, dialect);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // Read before the shader is deleted, as the log goes with it.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("the " + std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader of " + std::string(name) + " does not compile: " + log);
    }
    return shader;
}

}  // namespace

std::string ShaderSource(std::string_view body, GlslDialect dialect) {
    // GLSL wants the version line ahead of any code. ES has no default precision for
    // sampler2DShadow, nor for floats in fragment shaders.
    std::string source = dialect == GlslDialect::Es
                             ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                             : "#version 330 core\n";
    source += body;
    return source;
}

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexBody,
                             std::string_view fragmentBody, GlslDialect dialect) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexBody, dialect);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentBody, dialect);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glLinkProgram(m_program);
    // An attached shader is only marked here; it is freed along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(m_program, true);
        glDeleteProgram(m_program);
        throw std::runtime_error("the shaders of " + std::string(name) + " do not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(m_program);
}

}  // namespace engine::render::gl
