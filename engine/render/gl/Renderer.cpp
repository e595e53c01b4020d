/*
 * Turns one draw list into GL calls, pass by pass. For a list with a world, GatherBatches sorts
 * the meshes into m_order and cuts that order into batches, UploadInstances writes the instance
 * buffer in the same order, and DrawShadows fills the shadow map; the order matters, since a batch
 * is only a range in that buffer. The target framebuffer is bound and cleared after that, then
 * sky, meshes, trails, sparks and UI go on top of each other. Each pass sets the depth, blend and
 * culling state it needs, and the stats add up along the way.
 */
#include "engine/render/gl/Renderer.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/render/gl/Shaders.h"

namespace engine::render::gl {

namespace {

constexpr int kShadowMapSize = 2048;
// Model matrix, colour, emissive flag.
constexpr int kInstanceFloats = 16 + 4 + 1;
// 21 floats, so 84 bytes from one instance to the next.
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);
// Centre (3), size (1) and colour (4), in the order DrawSparks writes them.
constexpr int kSparkFloats = 8;

// Decides more than blending: a see-through mesh is left out of the shadow map, writes no depth
// and gets a draw call of its own.
bool SeeThrough(const MeshDraw& draw) {
    return draw.color.a < 0.999f;
}

void SetColor(GLint location, const Color& color) {
    glUniform3f(location, color.r, color.g, color.b);
}

// Points the per-instance attributes of the bound vertex array at the instance buffer from instance `first`.
void PointInstances(int first) {
    const auto at = [first](int floats) {
        // The start of the batch goes into the pointer because OpenGL 3.3 and ES 3.0 have no
        // instanced draw with a base instance. For `first` = 3 the matrix starts at byte 252, the
        // colour at 252 + 64 = 316 and the emissive flag at 252 + 80 = 332.
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * kInstanceStride +
                                             static_cast<std::uintptr_t>(floats) * sizeof(float));
    };
    // A mat4 attribute takes four locations, one for each column, so each column is set up by
    // itself.
    for (int column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kInstanceModel + column);
        glVertexAttribPointer(kInstanceModel + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              at(column * 4));
        // A divisor of 1 steps the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(kInstanceModel + column, 1);
    }
    glEnableVertexAttribArray(kInstanceColor);
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(16));
    glVertexAttribDivisor(kInstanceColor, 1);
    glEnableVertexAttribArray(kInstanceEmissive);
    glVertexAttribPointer(kInstanceEmissive, 1, GL_FLOAT, GL_FALSE, kInstanceStride, at(20));
    glVertexAttribDivisor(kInstanceEmissive, 1);
}

}  // namespace

// The shader programs are members, so they are built before the body runs; if one throws, none of
// the buffers and arrays below has been made yet and nothing is left behind.
Renderer::Renderer()
    : m_world(kWorldShaders.name, kWorldShaders.vertex, kWorldShaders.fragment),
      m_shadow(kShadowShaders.name, kShadowShaders.vertex, kShadowShaders.fragment),
      m_sparks(kSparkShaders.name, kSparkShaders.vertex, kSparkShaders.fragment),
      m_sky(kSkyShaders.name, kSkyShaders.vertex, kSkyShaders.fragment),
      m_shadowMap(kShadowMapSize) {
    glGenBuffers(1, &m_instances);
    // Holds no attributes, but the core profile refuses to draw without a bound vertex array.
    glGenVertexArrays(1, &m_skyArray);
    // Corners in triangle strip order, half a unit from the middle, so a spark's size is the full
    // width of its quad.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &m_sparkArray);
    glGenBuffers(1, &m_sparkCorners);
    glGenBuffers(1, &m_sparkInstances);
    glBindVertexArray(m_sparkArray);
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so the corners
    // have to be bound for attribute 0 and the instances for attributes 1 and 2.
    glBindBuffer(GL_ARRAY_BUFFER, m_sparkCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, m_sparkInstances);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kSparkFloats * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kSparkFloats * sizeof(float),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    // A uniform is set on the program in use and stays with it, so once is enough. Unit 1 is where
    // DrawWorld binds the shadow map.
    m_world.Use();
    glUniform1i(m_world.Uniform("uShadowMap"), 1);
}

// Needs the context current, as do the members that release their own GL objects after this body.
Renderer::~Renderer() {
    glDeleteBuffers(1, &m_instances);
    glDeleteBuffers(1, &m_sparkCorners);
    glDeleteBuffers(1, &m_sparkInstances);
    glDeleteVertexArrays(1, &m_sparkArray);
    glDeleteVertexArrays(1, &m_skyArray);
}

void Renderer::Draw(const DrawList& list, GLuint framebuffer, int width, int height) {
    m_stats = {};
    if (list.hasWorld) {
        GatherBatches(list);
        UploadInstances(list);
        DrawShadows(list.view);
    }
    // Bound only now because the shadow pass leaves its own framebuffer and viewport set.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // glClear obeys both the scissor box and the depth mask, so either one left over from earlier
    // drawing would leave part of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(list.background.r, list.background.g, list.background.b, 1.0f);
    // Depth clears to its initial value, the far plane: the renderer never sets another (the call to set
    // it is named differently in OpenGL 3.3 and ES 3.0).
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (list.hasWorld) {
        if (list.view.hasSky) DrawSky(list.view);
        DrawWorld(list);
        m_stats.drawCalls += m_trails.Paint(list);
        DrawSparks(list);
    }
    m_stats.drawCalls += m_ui.Paint(list);
    m_meshes.EndFrame();
}

void Renderer::GatherBatches(const DrawList& list) {
    // Opaque meshes grouped by mesh (the order within a group does not matter: the depth buffer sorts);
    // see-through ones each alone, farthest first, so nearer glass blends over farther.
    const glm::vec3 eye = list.view.eye;
    // Measured to the mesh's origin, the translation column of its matrix, not to its nearest
    // point.
    const auto distance = [&](int i) { return glm::length(glm::vec3(list.meshes[i].model[3]) - eye); };
    m_order.clear();
    for (int i = 0; i < static_cast<int>(list.meshes.size()); ++i)
        m_order.push_back(i);
    // m_order holds indices into list.meshes, opaque ones before `split`. Meshes A, glass, B, A
    // give 0, 2, 3, 1 here. If A sorts before B, the batches become A (first 0, count 2), B (first
    // 2, count 1) and the glass (first 3, count 1).
    const auto split = std::stable_partition(m_order.begin(), m_order.end(),
                                             [&](int i) { return !SeeThrough(list.meshes[i]); });
    // Equal meshes must end up side by side, as the loop below only compares a draw with the last
    // batch. std::less gives pointers to unrelated objects a dependable order, which a plain <
    // does not promise.
    std::sort(m_order.begin(), split, [&](int a, int b) {
        const MeshDraw &x = list.meshes[a], &y = list.meshes[b];
        return x.triangles != y.triangles ? std::less<>()(x.triangles, y.triangles) : x.twoSided < y.twoSided;
    });
    std::stable_sort(split, m_order.end(), [&](int a, int b) { return distance(a) > distance(b); });
    m_opaque.clear();
    m_seeThrough.clear();
    const int opaqueCount = static_cast<int>(split - m_order.begin());
    for (int at = 0; at < static_cast<int>(m_order.size()); ++at) {
        const MeshDraw& draw = list.meshes[m_order[at]];
        // `at` is the position in m_order, which is also the instance's position in the buffer, so
        // both lists share one numbering. The batches point at the triangles of the draw list and
        // must not be used after it is gone.
        std::vector<Batch>& batches = at < opaqueCount ? m_opaque : m_seeThrough;
        if (at < opaqueCount && !batches.empty() && batches.back().triangles == draw.triangles &&
            batches.back().twoSided == draw.twoSided)
            ++batches.back().count;
        else
            batches.push_back({draw.triangles, draw.twoSided, at, 1});
    }
}

void Renderer::UploadInstances(const DrawList& list) {
    // The layout written here has to match kInstanceFloats and the offsets in PointInstances:
    // matrix at 0, colour at 16, emissive flag at 20.
    m_instanceData.resize(m_order.size() * kInstanceFloats);
    float* out = m_instanceData.data();
    for (const int index : m_order) {
        const MeshDraw& draw = list.meshes[index];
        out = std::copy_n(glm::value_ptr(draw.model), 16, out);
        *out++ = draw.color.r;
        *out++ = draw.color.g;
        *out++ = draw.color.b;
        *out++ = draw.color.a;
        *out++ = draw.emissive ? 1.0f : 0.0f;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceData.size() * sizeof(float)),
                 m_instanceData.data(), GL_STREAM_DRAW);
    // Counts each placed mesh once, though an opaque one is drawn in both the shadow and the world
    // pass; drawCalls counts both.
    m_stats.instances = static_cast<int>(m_order.size());
}

void Renderer::DrawBatches(const std::vector<Batch>& batches, bool cullFaces) {
    for (const Batch& batch : batches) {
        const GpuMesh& mesh = m_meshes.Get(*batch.triangles);
        if (cullFaces && !batch.twoSided)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        // The mesh's own vertex array is bound first because PointInstances changes whichever
        // array is bound. The instance attributes are set again for each batch, since the same
        // mesh may start elsewhere in another batch or frame.
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_instances);
        PointInstances(batch.first);
        glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, batch.count);
        ++m_stats.drawCalls;
    }
    glBindVertexArray(0);
}

// Must follow UploadInstances, whose buffer it draws from, and come before DrawWorld, which
// samples the result.
void Renderer::DrawShadows(const WorldView& view) {
    m_shadowMap.Begin(view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Pushes the stored depth slightly away from the sun, more on steep slopes, so that lit
    // surfaces do not shadow themselves. It is switched off again below, or the world's depth
    // would shift too.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    m_shadow.Use();
    glUniformMatrix4fv(m_shadow.Uniform("uSunViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(m_shadowMap.sunViewProjection()));
    // Both faces cast: thin and open meshes shadow too.
    DrawBatches(m_opaque, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::DrawSky(const WorldView& view) {
    m_sky.Use();
    // Takes screen points back to the world; the shader gets each pixel's direction from a near
    // and a far point.
    const glm::mat4 screenToWorld = glm::inverse(view.projection * view.view);
    glUniformMatrix4fv(m_sky.Uniform("uScreenToWorld"), 1, GL_FALSE, glm::value_ptr(screenToWorld));
    SetColor(m_sky.Uniform("uZenith"), view.zenith);
    SetColor(m_sky.Uniform("uHorizon"), view.horizon);
    // The triangle lies at depth 1, the value just cleared to, so a GL_LESS test would reject it.
    // With depth writes off as well, the meshes drawn next cover it freely.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_skyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_stats.drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void Renderer::DrawWorld(const DrawList& list) {
    const WorldView& view = list.view;
    m_world.Use();
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(m_world.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(m_world.Uniform("uSunViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(m_shadowMap.sunViewProjection()));
    glUniform3fv(m_world.Uniform("uTowardsSun"), 1, glm::value_ptr(view.towardsSun));
    SetColor(m_world.Uniform("uSun"), view.sun);
    SetColor(m_world.Uniform("uSky"), view.sky);
    SetColor(m_world.Uniform("uGround"), view.ground);
    SetColor(m_world.Uniform("uFog"), view.fog);
    glUniform3fv(m_world.Uniform("uEye"), 1, glm::value_ptr(view.eye));
    glUniform2f(m_world.Uniform("uFogRange"), view.fogStart, view.fogEnd);
    // One texel in texture coordinates, 1 / 2048 for this map; the shader spaces its four shadow
    // samples by it.
    glUniform1f(m_world.Uniform("uShadowTexel"), 1.0f / static_cast<float>(m_shadowMap.size()));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_shadowMap.texture());
    glActiveTexture(GL_TEXTURE0);
    // Camera space is left-handed (z forward), so faces wound outwards appear clockwise on the screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawBatches(m_opaque, true);
    glEnable(GL_BLEND);
    // Alpha is blended apart from colour to keep the target's coverage right: glass of alpha 0.5
    // over an opaque 1 gives 0.5 + 0.5 * 1 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Glass is tested against the opaque depth but writes none, so it cannot hide what is blended
    // after it.
    glDepthMask(GL_FALSE);
    DrawBatches(m_seeThrough, true);
    glDepthMask(GL_TRUE);
    // Back to GL's default winding. Until here the setting also steers gl_FrontFacing, by which
    // the shader turns the normals of back faces.
    glFrontFace(GL_CCW);
}

void Renderer::DrawSparks(const DrawList& list) {
    // Nothing to upload or draw, and no state is touched.
    if (list.sparks.empty()) return;
    m_sparkData.clear();
    for (const Spark& spark : list.sparks)
        m_sparkData.insert(m_sparkData.end(),
                           {spark.position.x, spark.position.y, spark.position.z, spark.size, spark.color.r,
                            spark.color.g, spark.color.b, spark.color.a});
    glBindBuffer(GL_ARRAY_BUFFER, m_sparkInstances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_sparkData.size() * sizeof(float)),
                 m_sparkData.data(), GL_STREAM_DRAW);
    const WorldView& view = list.view;
    // The camera's right and up in the world: the rows of the view matrix's rotation.
    const glm::vec3 right{view.view[0][0], view.view[1][0], view.view[2][0]};
    // glm indexes the column first, so [0][1], [1][1], [2][1] walks along the second row.
    const glm::vec3 up{view.view[0][1], view.view[1][1], view.view[2][1]};
    m_sparks.Use();
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(m_sparks.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(m_sparks.Uniform("uRight"), 1, glm::value_ptr(right));
    glUniform3fv(m_sparks.Uniform("uUp"), 1, glm::value_ptr(up));
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // Opaque meshes hide sparks, but sparks do not hide each other. As their light just adds up,
    // they need no sorting; the blend below leaves the target's alpha as it was.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Sparks add light to what is behind them.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    glBindVertexArray(m_sparkArray);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.sparks.size()));
    ++m_stats.drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::render::gl
