/*
 * Turns the UI list into one growing run of triangles, in list order, and sends it with as few
 * draw calls as it can. Rectangles, shapes and texts all sample the atlas of TextTextures, so the
 * texture does not change between them. The run is flushed at the end, or earlier when the atlas
 * is about to be emptied, because vertices already gathered point at its old contents. The Add
 * methods only gather; Flush relies on the program, buffer and state that Paint has bound.
 */
#include "engine/render/gl/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/Shaders.h"

namespace engine::render::gl {

namespace {
// Text sizes are clamped to this range. TextTextures keeps one open font per size, so the range
// also caps their number at 397.
constexpr int kSmallestText = 4;
constexpr int kLargestText = 400;
}  // namespace

UiPainter::UiPainter() : m_program(kUiShaders.name, kUiShaders.vertex, kUiShaders.fragment) {
    m_screen = m_program.Uniform("uScreen");
    // glUniform1i acts on the program in use. Unit 0 is the one Paint makes active before binding
    // the atlas.
    m_program.Use();
    glUniform1i(m_program.Uniform("uTexture"), 0);
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_buffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    // Offsets in bytes: the texture coordinate follows two floats (8) and the colour four (16), so
    // they must change along with Vertex.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(16));
    glBindVertexArray(0);
}

UiPainter::~UiPainter() {
    glDeleteBuffers(1, &m_buffer);
    glDeleteVertexArrays(1, &m_vertexArray);
}

int UiPainter::Paint(const DrawList& list) {
    m_drawCalls = 0;
    m_program.Use();
    glUniform2f(m_screen, list.screenSize.x, list.screenSize.y);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glActiveTexture(GL_TEXTURE0);
    // List order alone decides what covers what, so depth plays no part.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_vertices.clear();
    // Bound once for the whole list; placing a new text during the loop binds this same texture
    // again.
    glBindTexture(GL_TEXTURE_2D, m_texts.atlas());
    for (const UiDraw& draw : list.ui) {
        switch (draw.kind) {
            case UiDraw::Kind::Rect:
                // Both corners take the same coordinate, so the whole rectangle samples the white
                // block and shows its plain colour.
                AddQuad(draw.rect, draw.color, glm::vec2(TextTextures::kWhiteUv),
                        glm::vec2(TextTextures::kWhiteUv));
                break;
            case UiDraw::Kind::Shape:
                // Points left over after the last full triple are ignored: seven points make two
                // triangles. Adding to `i` avoids the wrap that subtracting from an empty list's
                // unsigned size would cause.
                for (std::size_t i = 0; i + 2 < draw.triangles.size(); i += 3)
                    AddTriangle(draw.triangles[i], draw.triangles[i + 1], draw.triangles[i + 2], draw.color);
                break;
            case UiDraw::Kind::Text:
                AddText(draw);
                break;
        }
    }
    Flush();
    // Each Paint counts as one frame for the texts, so one missing from this list loses its place
    // here.
    m_texts.EndFrame();
    glBindVertexArray(0);
    return m_drawCalls;
}

void UiPainter::AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const Color& color) {
    for (const glm::vec2 p : {a, b, c})
        m_vertices.push_back(
            {p.x, p.y, TextTextures::kWhiteUv, TextTextures::kWhiteUv, color.r, color.g, color.b, color.a});
}

void UiPainter::AddQuad(const Rect& rect, const Color& color, glm::vec2 uvLow, glm::vec2 uvHigh) {
    const glm::vec2 low = rect.min, high = rect.max();
    // Texture rows run top to bottom, screen y runs up: the top edge takes the lowest row.
    const float top = uvLow.y, bottom = uvHigh.y;
    const Vertex corners[4] = {{low.x, low.y, uvLow.x, bottom, color.r, color.g, color.b, color.a},
                               {high.x, low.y, uvHigh.x, bottom, color.r, color.g, color.b, color.a},
                               {high.x, high.y, uvHigh.x, top, color.r, color.g, color.b, color.a},
                               {low.x, high.y, uvLow.x, top, color.r, color.g, color.b, color.a}};
    // Two triangles that share the diagonal from bottom left to top right.
    for (const int i : {0, 1, 2, 0, 2, 3})
        m_vertices.push_back(corners[i]);
}

void UiPainter::AddText(const UiDraw& draw) {
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(draw.pixelSize)), kSmallestText, kLargestText);
    // Rounded down so that lines stay inside the rectangle: 99.7 wraps at 99. A width below one
    // pixel becomes 0, which means no limit.
    const int wrapWidth = std::max(0, static_cast<int>(std::floor(draw.rect.size.x)));
    // The callback draws the quads gathered so far while the atlas still holds their texts;
    // without it they would show whatever is placed there next.
    const TextTexture* text =
        m_texts.Get(draw.text, pixelSize, wrapWidth, draw.alignment, draw.richText, [this] { Flush(); });
    if (!text) return;
    float left = draw.rect.min.x;
    // A text 51 wide centred on x 100 starts at 74.5, which is rounded to 75 below.
    if (draw.alignment == TextAlignment::Center)
        left = draw.rect.center().x - text->width * 0.5f;
    else if (draw.alignment == TextAlignment::Right)
        left = draw.rect.max().x - static_cast<float>(text->width);
    // A text taller than its rectangle sticks out equally above and below.
    const float bottom = draw.rect.center().y - text->height * 0.5f;
    // Whole pixels keep the letters as sharp as the font drew them.
    const Rect placed{{std::round(left), std::round(bottom)},
                      {static_cast<float>(text->width), static_cast<float>(text->height)}};
    const float atlas = static_cast<float>(TextTextures::kAtlasSize);
    // A text at column 512 that is 256 wide spans 0.25 to 0.375 of the atlas.
    const glm::vec2 uvLow{text->x / atlas, text->y / atlas};
    const glm::vec2 uvHigh{(text->x + text->width) / atlas, (text->y + text->height) / atlas};
    AddQuad(placed, draw.color, uvLow, uvHigh);
}

void UiPainter::Flush() {
    if (m_vertices.empty()) return;
    // New storage for each flush, so an earlier draw call of the same frame keeps the vertices it
    // was given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)),
                 m_vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
    ++m_drawCalls;
    m_vertices.clear();
}

}  // namespace engine::render::gl
