#pragma once
// The depth of the world as the sun sees it over the area in front of the camera, for the world's lit pass
// to tell which points the sun reaches.
#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/render/DrawList.h"

namespace engine::render::gl {

class ShadowMap {
public:
    // `size` texels a side [Limit: 16..8192].
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Aims the sun's view at the area `view` looks at, binds the map's framebuffer and clears it.
    void Begin(const WorldView& view);
    // World to the sun's clip space, as set by the last Begin.
    const glm::mat4& sunViewProjection() const { return m_sunViewProjection; }
    GLuint texture() const { return m_depth; }
    int size() const { return m_size; }

private:
    int m_size;
    GLuint m_framebuffer = 0, m_depth = 0;
    glm::mat4 m_sunViewProjection{1.0f};
};

}  // namespace engine::render::gl
