#pragma once
// Draws the trails of a draw list as ribbons of quads, one pair of triangles between each two points of a
// trail, turned in the vertex shader to face the camera. The ribbons are blended over the world and hidden
// behind solids, without hiding one another; all trails of a frame go out in one draw call.
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/DrawList.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::render::gl {

class TrailPainter {
public:
    TrailPainter();
    ~TrailPainter();
    TrailPainter(const TrailPainter&) = delete;
    TrailPainter& operator=(const TrailPainter&) = delete;

    // Draws into the bound framebuffer, whose depth buffer holds the world; returns the draw calls made.
    int Paint(const DrawList& list);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 along;  // the ribbon's direction at this point
        float offset;     // signed half width: to one side or the other of the point
        Color color;
    };
    void AddTrail(const DrawList& list, const TrailDraw& trail);

    ShaderProgram m_program;
    GLuint m_vertexArray = 0, m_buffer = 0;
    std::vector<Vertex> m_vertices;  // kept between frames for its capacity
};

}  // namespace engine::render::gl
