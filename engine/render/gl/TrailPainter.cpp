/*
 * Expands trails into triangles on the CPU and draws them with one call. Paint clears the vertex
 * list, lets AddTrail append each trail, then uploads the whole list and sets the blending and
 * depth state. The two sides of a ribbon share one position and differ in the sign of their
 * offset, which leaves the widening to the shader.
 */
#include "engine/render/gl/TrailPainter.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/Shaders.h"

namespace engine::render::gl {

namespace {
// While a buffer is bound, GL takes the pointer argument of an attribute as a byte offset into it.
const void* OffsetOf(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

TrailPainter::TrailPainter() : m_program(kTrailShaders.name, kTrailShaders.vertex, kTrailShaders.fragment) {
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_buffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    // Each attribute call below records the buffer bound at that moment in the bound vertex array,
    // so both are bound first. The attribute numbers have to match the shader's inputs.
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, OffsetOf(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, OffsetOf(offsetof(Vertex, along)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, OffsetOf(offsetof(Vertex, offset)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, OffsetOf(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

TrailPainter::~TrailPainter() {
    glDeleteBuffers(1, &m_buffer);
    glDeleteVertexArrays(1, &m_vertexArray);
}

void TrailPainter::AddTrail(const DrawList& list, const TrailDraw& trail) {
    const TrailPoint* points = list.trailPoints.data() + trail.first;
    const int last = trail.count - 1;
    const auto vertex = [&](int i, float side) {
        // The direction runs from the previous point to the next, clamped at the ends: of three
        // points, the first uses p1 - p0, the middle p2 - p0 and the last p2 - p1. Neighbouring
        // segments compute the same vertices at their shared point, so they join without a gap.
        // The length is not normalised.
        const glm::vec3 along = points[std::min(i + 1, last)].position - points[std::max(i - 1, 0)].position;
        // A width of 4 gives offsets of -2 and 2.
        return Vertex{points[i].position, along, side * 0.5f * points[i].width, points[i].color};
    };
    // Three points make two segments and 12 vertices; a trail of one point or none adds nothing.
    for (int i = 0; i < last; ++i) {
        const Vertex left = vertex(i, -1.0f), right = vertex(i, 1.0f);
        const Vertex nextLeft = vertex(i + 1, -1.0f), nextRight = vertex(i + 1, 1.0f);
        m_vertices.insert(m_vertices.end(), {left, right, nextLeft, right, nextRight, nextLeft});
    }
}

int TrailPainter::Paint(const DrawList& list) {
    if (list.trails.empty()) return 0;
    m_vertices.clear();
    for (const TrailDraw& trail : list.trails)
        AddTrail(list, trail);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)),
                 m_vertices.data(), GL_STREAM_DRAW);
    m_program.Use();
    const glm::mat4 viewProjection = list.view.projection * list.view.view;
    glUniformMatrix4fv(m_program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(m_program.Uniform("uEye"), 1, glm::value_ptr(list.view.eye));
    // A ribbon can be seen from either side, so neither may be culled.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one, so half coverage over an empty target stores 0.5 and not
    // 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
    glBindVertexArray(0);
    // Depth writes are turned back on because even a later depth clear obeys the mask. Blending
    // stays on and culling off for whatever draws next.
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace engine::render::gl
