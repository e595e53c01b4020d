#pragma once
// Draws the UI of a draw list over the world: rectangles and picture shapes as plain triangles, texts as
// textured quads centred in the height of their rectangle, all blended in paint order. Everything comes from
// the text atlas (plain shapes from its white corner), so the whole UI usually goes out in one draw call.
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/DrawList.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/TextTextures.h"

namespace engine::render::gl {

class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Draws into the bound framebuffer; returns the draw calls made.
    int Paint(const DrawList& list);

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };
    void AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const Color& color);
    // `uvLow` at the top-left corner of the texture's part, `uvHigh` at its bottom-right.
    void AddQuad(const Rect& rect, const Color& color, glm::vec2 uvLow, glm::vec2 uvHigh);
    void AddText(const UiDraw& draw);
    void Flush();

    ShaderProgram m_program;
    GLint m_screen = -1;
    GLuint m_vertexArray = 0, m_buffer = 0;
    int m_drawCalls = 0;
    TextTextures m_texts;
    std::vector<Vertex> m_vertices;  // the run being gathered, kept for its capacity
};

}  // namespace engine::render::gl
