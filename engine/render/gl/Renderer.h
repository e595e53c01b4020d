#pragma once
// Draws a draw list with OpenGL 3.3 (or ES 3.0) into the bound framebuffer: a shadow map from the sun, the
// opaque meshes lit per pixel and fogged, one instanced draw call for each mesh however often it is placed,
// then the see-through meshes back to front, the trails, the sparks as camera-facing quads, and the UI on
// top. The same renderer draws the desktop window and offscreen frames; a GL context must be current while it
// lives.
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/DrawList.h"
#include "engine/render/gl/MeshBuffers.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/TrailPainter.h"
#include "engine/render/gl/UiPainter.h"

namespace engine::render::gl {

// What the last frame cost the GPU driver.
struct FrameStats {
    int drawCalls = 0;
    int instances = 0;  // meshes placed
};

class Renderer {
public:
    // Throws std::runtime_error when the shaders do not build in the current context.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws `list` into `framebuffer` (0: the window) of `width` x `height` pixels.
    void Draw(const DrawList& list, GLuint framebuffer, int width, int height);
    const FrameStats& stats() const { return m_stats; }

private:
    // A run of draws of one mesh, in the instance buffer from `first`.
    struct Batch {
        const std::vector<Triangle>* triangles;
        bool twoSided;
        int first, count;
    };
    void GatherBatches(const DrawList& list);
    void UploadInstances(const DrawList& list);
    void DrawBatches(const std::vector<Batch>& batches, bool cullFaces);
    void DrawShadows(const WorldView& view);
    void DrawSky(const WorldView& view);
    void DrawWorld(const DrawList& list);
    void DrawSparks(const DrawList& list);

    ShaderProgram m_world;
    ShaderProgram m_shadow;
    ShaderProgram m_sparks;
    ShaderProgram m_sky;
    MeshBuffers m_meshes;
    ShadowMap m_shadowMap;
    TrailPainter m_trails;
    UiPainter m_ui;
    GLuint m_instances = 0;
    GLuint m_skyArray = 0;  // empty: the sky's corners come from the vertex index
    GLuint m_sparkArray = 0, m_sparkCorners = 0, m_sparkInstances = 0;
    FrameStats m_stats;
    // Kept between frames for their capacity.
    std::vector<int> m_order;
    std::vector<float> m_instanceData;
    std::vector<float> m_sparkData;
    std::vector<Batch> m_opaque;
    std::vector<Batch> m_seeThrough;
};

}  // namespace engine::render::gl
