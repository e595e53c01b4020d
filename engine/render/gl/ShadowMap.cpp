/*
 * Keeps a square depth texture with its framebuffer and aims an orthographic view from the sun at
 * the area ahead of the camera. Begin must run before the casters are drawn and before
 * sunViewProjection is read for the frame; it leaves the map's framebuffer and viewport set, so
 * the caller has to set its own afterwards.
 */
#include "engine/render/gl/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render::gl {

namespace {
// Half the width of the square the map covers, and how far ahead of the eye its middle lies.
constexpr float kReach = 45.0f;
constexpr float kAhead = 30.0f;
constexpr float kSunDistance = 200.0f;
}  // namespace

ShadowMap::ShadowMap(int size) : m_size(std::clamp(size, 16, 8192)) {
    glGenTextures(1, &m_depth);
    glBindTexture(GL_TEXTURE_2D, m_depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, m_size, m_size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of a depth comparison instead of the depth, as sampler2DShadow
    // in the world shader requires.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depth, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so drawing to and reading from colour are turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_depth);
}

void ShadowMap::Begin(const WorldView& view) {
    // The direction must not be zero, or normalising it fails.
    const glm::vec3 sun = glm::normalize(view.towardsSun);
    // lookAt breaks down when up runs along the view, so a sun within about 8 degrees of the
    // vertical uses z instead.
    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 axes = glm::lookAt(glm::vec3(0.0f), -sun, up);
    // The middle moves in whole texels of the map, so that still shadows do not shimmer as the camera moves.
    glm::vec3 middle = glm::vec3(axes * glm::vec4(view.eye + view.forward * kAhead, 1.0f));
    // 90 / 2048 is about 0.0439 units, so a middle.x of 10 snaps to 227 texels, about 9.976.
    const float texel = 2.0f * kReach / static_cast<float>(m_size);
    middle.x = std::floor(middle.x / texel) * texel;
    middle.y = std::floor(middle.y / texel) * texel;
    // Puts the middle at z = -200, halfway between the near and far planes at 1 and 400, so
    // casters well towards the sun are still caught.
    const glm::mat4 sunView =
        glm::translate(glm::mat4(1.0f), glm::vec3(-middle.x, -middle.y, -middle.z - kSunDistance)) * axes;
    m_sunViewProjection = glm::ortho(-kReach, kReach, -kReach, kReach, 1.0f, 2.0f * kSunDistance) * sunView;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_size, m_size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine::render::gl
