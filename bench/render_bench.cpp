// Offscreen frame time of the busiest dragon level at 1280 x 720 (recording the frame and drawing it with the
// OpenGL renderer, read back), beside a bare OpenGL program of our own that draws the same meshes with the
// same shaders and nothing else, in the same run. Then the draw calls and frame time of a defence-sized
// crowd (2,000 agents, 100 towers), and, where a display is open (./dev bench runs this under Xvfb), the
// frame time of the desktop window. llvmpipe's threads are pinned (LP_NUM_THREADS) so both sides get the
// same.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "bench/support/Comparison.h"
#include "engine/base/Log.h"
#include "engine/content/ContentFolder.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Offscreen.h"
#include "engine/render/gl/MeshBuffers.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/Shaders.h"
#include "frontend/desktop/Desktop.h"
#include "frontend/headless/HeadlessGame.h"

namespace {

// Starts game scenes headless, records what they would draw, and times the drawing in several
// ways. BusiestLevel picks one level for the whole run by recording a frame of each.
// OffscreenFrame then records and paints that level on every iteration, while BareGl records it
// once and lets BareGlFrame draw the uploaded result over and over. PrintCrowd builds its draw
// list by hand without a game, and PrintWindow runs the desktop loop; both print their figures
// themselves. The OpenGL calls in BareGlFrame need a current context, which an Offscreen object
// created earlier provides.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Frames run after a start and before anything is recorded, so both sides draw the state the level
// has reached at the same frame.
constexpr int kSettleFrames = 30;

// The headless games and the window run share this data folder and device id; the first scene is
// all that differs between them.
frontend::GameOptions BenchOptions(const std::string& scene) {
    frontend::GameOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "vorthanix-bench-render";
    options.deviceId = "bench";
    options.firstScene = scene;
    return options;
}

// Returns null when the game does not start, so callers must check before using it. The screen
// size is set before the settling frames, so those frames already run at the size that is drawn
// later.
std::unique_ptr<frontend::HeadlessGame> StartScene(const std::string& scene) {
    auto game = std::make_unique<frontend::HeadlessGame>(BenchOptions(scene));
    if (!game->Start()) return nullptr;
    game->engine().input().SetScreenSize({kWidth, kHeight});
    game->RunFrames(kSettleFrames);
    return game;
}

// The dragon level (a scene named Level…) whose frame places the most meshes.
std::string BusiestLevel() {
    // The search starts a game for each level, so its result is kept in a static: the first call
    // pays for it and later calls return the stored name. Both benchmarks call this before their
    // timed loops. The name stays empty if no level starts.
    static const std::string busiest = [] {
        std::string best;
        std::size_t bestMeshes = 0;
        engine::content::ContentFolder content(VORTHANIX_CONTENT_DIR);
        for (const std::string& name : content.SceneNames()) {
            // Searching backwards from position 0 can match at the very start alone, so this is a
            // prefix test: "Level3" gives 0 and is kept, "MyLevel" gives npos and is skipped.
            if (name.rfind("Level", 0) != 0) continue;
            auto game = StartScene(name);
            if (!game) continue;
            engine::render::DrawList list;
            engine::render::FrameRecorder().Record(game->engine(), list);
            // The empty test lets the first level that starts win even with no meshes. The strict
            // comparison keeps the earlier level on a tie: counts of 40, 55 and 55 pick the
            // second.
            if (best.empty() || list.meshes.size() > bestMeshes) {
                best = name;
                bestMeshes = list.meshes.size();
            }
        }
        std::printf("busiest dragon level: %s (%zu meshes)\n", best.c_str(), bestMeshes);
        return best;
    }();
    return busiest;
}

// The game is not advanced inside the loop, so each iteration records and paints the same moment.
// Starting the level and creating the target happen before the loop and are not timed.
void OffscreenFrame(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    auto game = StartScene(BusiestLevel());
    if (!game) return state.SkipWithError("the busiest level did not start");
    engine::render::Offscreen frame(kWidth, kHeight);
    engine::render::FrameRecorder recorder;
    engine::render::DrawList list;
    for (auto _ : state) {
        recorder.Record(game->engine(), list);
        frame.Paint(list);
    }
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["draws"] = frame.stats().drawCalls;
    state.counters["items"] = 1;
}

// The same frame with nothing of ours but the shaders' text: every mesh uploaded once with its placements,
// then per frame a shadow pass, a lit pass, one instanced call per mesh, and the read-back.
class BareGlFrame {
public:
    // Needs a current OpenGL context, since the uploads happen here. Grouping and uploading are
    // done once, which leaves drawing and read-back for Draw.
    explicit BareGlFrame(const engine::render::DrawList& list)
        : m_list(list),
          m_lit("bare lit", engine::render::gl::kWorldShaders.vertex,
                engine::render::gl::kWorldShaders.fragment),
          m_depth("bare depth", engine::render::gl::kShadowShaders.vertex,
                  engine::render::gl::kShadowShaders.fragment) {
        // Keyed by the address of the triangle list, so draws that share a mesh join one group and
        // become one instanced call. Each draw appends 16 matrix floats, 4 colour floats and 1
        // emissive flag, 21 in all.
        std::map<const std::vector<engine::render::Triangle>*, std::vector<float>> placements;
        for (const auto& draw : list.meshes) {
            std::vector<float>& out = placements[draw.triangles];
            out.insert(out.end(), glm::value_ptr(draw.model), glm::value_ptr(draw.model) + 16);
            out.insert(out.end(),
                       {draw.color.r, draw.color.g, draw.color.b, draw.color.a, draw.emissive ? 1.0f : 0.0f});
        }
        for (const auto& [triangles, instances] : placements) {
            Mesh mesh;
            const std::vector<float> vertices = engine::render::gl::SmoothedVertices(*triangles);
            // A vertex is 6 floats, read below as two groups of three; a placement is 21 floats,
            // so 63 floats make 3 instances.
            mesh.vertexCount = static_cast<GLsizei>(vertices.size() / 6);
            mesh.instanceCount = static_cast<GLsizei>(instances.size() / 21);
            glGenVertexArrays(1, &mesh.array);
            glBindVertexArray(mesh.array);
            GLuint buffers[2];
            glGenBuffers(2, buffers);
            glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * 4), vertices.data(),
                         GL_STATIC_DRAW);
            for (GLuint a = 0; a < 2; ++a) {
                glEnableVertexAttribArray(a);
                // The attribute remembers the buffer bound at this moment, so both per-vertex
                // attributes must be set before the placement buffer is bound below. The stride is
                // 6 floats of 4 bytes, with the second group starting at byte 12.
                glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(a * 12));
            }
            glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * 4), instances.data(),
                         GL_STATIC_DRAW);
            // A matrix attribute takes four locations, one per column, so the matrix fills
            // locations 2 to 5, the colour 6 and the emissive flag 7. The sizes must follow the
            // order in which the floats were appended.
            const int sizes[] = {4, 4, 4, 4, 4, 1};
            // The offset grows by the current size before the index moves on, giving 0, 16, 32,
            // 48, 64 and 80. The last value ends at byte 84, which is the stride.
            for (GLuint a = 0, offset = 0; a < 6; offset += sizes[a] * 4, ++a) {
                glEnableVertexAttribArray(2 + a);
                glVertexAttribPointer(2 + a, sizes[a], GL_FLOAT, GL_FALSE, 84,
                                      reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset)));
                // Steps the attribute once per instance; without the divisor it would advance with
                // every vertex.
                glVertexAttribDivisor(2 + a, 1);
            }
            m_meshes.push_back(mesh);
        }
        glGenTextures(1, &m_shadow);
        glBindTexture(GL_TEXTURE_2D, m_shadow);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 2048, 2048, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // The default minifying filter expects mipmaps, and this texture has level 0 alone, so it
        // would be incomplete without this setting.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Makes a lookup through a shadow sampler return the result of a depth comparison instead
        // of the stored depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glGenFramebuffers(1, &m_shadowTarget);
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowTarget);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadow, 0);
        GLuint buffers[2];
        glGenRenderbuffers(2, buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
        glGenFramebuffers(1, &m_target);
        glBindFramebuffer(GL_FRAMEBUFFER, m_target);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        // Four bytes a pixel, matching the RGBA read-back in Draw: 1280 x 720 x 4 is 3,686,400
        // bytes.
        m_pixels.resize(static_cast<std::size_t>(kWidth) * kHeight * 4);
    }

    // The shadow pass comes first because the lit pass samples the depth it writes. The two
    // targets differ in size, so each pass sets its own viewport, and each program is made current
    // before its uniforms are set, as glUniform acts on the current program.
    void Draw() {
        const auto& view = m_list.view;
        const glm::mat4 sun = glm::mat4(0.02f);  // any fixed view: the work is the same
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowTarget);
        glViewport(0, 0, 2048, 2048);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        m_depth.Use();
        glUniformMatrix4fv(m_depth.Uniform("uSunViewProjection"), 1, GL_FALSE, glm::value_ptr(sun));
        DrawMeshes();
        glBindFramebuffer(GL_FRAMEBUFFER, m_target);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(m_list.background.r, m_list.background.g, m_list.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_lit.Use();
        const glm::mat4 viewProjection = view.projection * view.view;
        glUniformMatrix4fv(m_lit.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(m_lit.Uniform("uSunViewProjection"), 1, GL_FALSE, glm::value_ptr(sun));
        glUniform3fv(m_lit.Uniform("uTowardsSun"), 1, glm::value_ptr(view.towardsSun));
        glUniform3f(m_lit.Uniform("uSun"), view.sun.r, view.sun.g, view.sun.b);
        glUniform3f(m_lit.Uniform("uSky"), view.sky.r, view.sky.g, view.sky.b);
        glUniform3f(m_lit.Uniform("uFog"), view.fog.r, view.fog.g, view.fog.b);
        glUniform3fv(m_lit.Uniform("uEye"), 1, glm::value_ptr(view.eye));
        glUniform2f(m_lit.Uniform("uFogRange"), view.fogStart, view.fogEnd);
        // One texel of the 2048-wide shadow map; it has to change together with the texture size
        // and the shadow viewport.
        glUniform1f(m_lit.Uniform("uShadowTexel"), 1.0f / 2048);
        // The sampler takes a texture unit number, so 1 here pairs with GL_TEXTURE1 below.
        glUniform1i(m_lit.Uniform("uShadowMap"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_shadow);
        glActiveTexture(GL_TEXTURE0);
        DrawMeshes();
        // Reading into ordinary memory waits until the drawing is done, so the measured time
        // includes the rendering and not just the queueing of commands.
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    }

private:
    struct Mesh {
        GLuint array = 0;
        GLsizei vertexCount = 0, instanceCount = 0;
    };
    // Serves both passes: the caller has already chosen the target, program and uniforms, and the
    // vertex arrays carry the rest.
    void DrawMeshes() {
        for (const Mesh& mesh : m_meshes) {
            glBindVertexArray(mesh.array);
            glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, mesh.instanceCount);
        }
    }

    // Held by reference and read on every Draw for the view and background, so the list must
    // outlive this object.
    const engine::render::DrawList& m_list;
    engine::render::gl::ShaderProgram m_lit, m_depth;
    std::vector<Mesh> m_meshes;
    GLuint m_shadow = 0, m_shadowTarget = 0, m_target = 0;
    std::vector<unsigned char> m_pixels;
};

void BareGl(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    auto game = StartScene(BusiestLevel());
    if (!game) return state.SkipWithError("the busiest level did not start");
    engine::render::Offscreen context(1, 1);  // the shared offscreen context, current
    engine::render::DrawList list;
    engine::render::FrameRecorder().Record(game->engine(), list);
    // Created after the context and the list, and as a local destroyed before them, so both exist
    // for its whole life.
    BareGlFrame bare(list);
    for (auto _ : state)
        bare.Draw();
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["items"] = 1;
}

// Takes seconds and returns milliseconds, sorting its own copy so the caller's order is kept. An
// even count gives the upper of the two middle values: 20 samples use index 10, the eleventh
// smallest. No samples give 0.
double MedianMs(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0.0 : samples[samples.size() / 2] * 1000.0;
}

// A defence level's crowd: 2,000 agents of two meshes and 100 towers of two, on the ground.
void PrintCrowd() {
    engine::render::DrawList list;
    list.screenSize = {kWidth, kHeight};
    list.hasWorld = true;
    engine::render::WorldView& view = list.view;
    view.eye = {0, 60, -70};
    view.view = glm::lookAtLH(view.eye, glm::vec3(0), glm::vec3(0, 1, 0));
    // The left-handed form matches lookAtLH above, and the NO form maps depth to OpenGL's -1 to 1
    // range. The aspect ratio is that of 1280 x 720.
    view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
    view.forward = glm::normalize(-view.eye);
    view.towardsSun = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f));
    // The scale is applied before the translation, so it resizes the shape without moving its
    // position. The entry keeps the address of the shape's mesh, not a copy.
    const auto place = [&](engine::Shape shape, glm::vec3 at, glm::vec3 scale, engine::Color color) {
        list.meshes.push_back({&engine::render::ShapeMesh(shape),
                               glm::scale(glm::translate(glm::mat4(1.0f), at), scale), color, false, false});
    };
    // Fifty columns by forty rows, 1.6 apart. The row uses whole-number division: agent 123 is in
    // column 23, row 2, at x -3.2 and z -28.8.
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 at{static_cast<float>(i % 50) * 1.6f - 40, 0.8f,
                           static_cast<float>(i / 50) * 1.6f - 32};
        place(engine::Shape::Capsule, at, glm::vec3(0.5f), {0.8f, 0.3f, 0.2f, 1});
        place(engine::Shape::Sphere, at + glm::vec3(0, 0.9f, 0), glm::vec3(0.4f), {0.9f, 0.7f, 0.6f, 1});
    }
    // A grid of ten by ten, from x -36 to 36 and z -30 to 24.
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 at{static_cast<float>(i % 10) * 8 - 36, 1, static_cast<float>(i / 10) * 6 - 30};
        place(engine::Shape::Cylinder, at, {1.2f, 1, 1.2f}, {0.6f, 0.6f, 0.65f, 1});
        place(engine::Shape::Box, at + glm::vec3(0, 1.6f, 0), glm::vec3(1.5f), {0.3f, 0.3f, 0.8f, 1});
    }
    place(engine::Shape::Plane, {0, 0, 0}, {200, 1, 200}, {0.4f, 0.6f, 0.3f, 1});
    // Changes the entry added last, so it must directly follow the placing of the ground plane.
    list.meshes.back().twoSided = true;
    engine::render::Offscreen frame(kWidth, kHeight);
    std::vector<double> samples;
    for (int i = 0; i < 20; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame.Paint(list);
        samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("crowd of 2000 agents and 100 towers (%zu meshes placed): %d draw calls, %.1f ms a frame\n",
                list.meshes.size(), frame.stats().drawCalls, MedianMs(samples));
}

// The window's frame time while it flies the busiest level as fast as it can.
void PrintWindow() {
    if (!frontend::DisplayAvailable()) {
        std::printf("desktop window: no display (./dev bench runs this program under Xvfb)\n");
        return;
    }
    frontend::DesktopOptions options;
    options.game = BenchOptions(BusiestLevel());
    options.frames = 200;
    std::vector<double> samples;
    // Set before the window opens, so the first sample also contains the start-up; it is among
    // those dropped below.
    auto last = std::chrono::steady_clock::now();
    options.afterFrame = [&](frontend::HeadlessGame& game) {
        // A target of 1000 frames a second leaves about 1 ms a frame, so the limiter should not be
        // what sets the pace.
        game.engine().app().SetTargetFrameRate(1000);
        const auto now = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double>(now - last).count());
        last = now;
        return true;
    };
    std::ostringstream errors;
    if (frontend::RunDesktop(options, errors) != 0) {
        std::printf("desktop window: %s", errors.str().c_str());
        return;
    }
    // Drops the first 20 samples as warm-up. The min keeps the range valid when there are fewer:
    // 12 samples would all go, and the median would print as 0.0 of 0 frames.
    samples.erase(samples.begin(), samples.begin() + std::min<std::size_t>(samples.size(), 20));
    std::printf("desktop window under %s, 1280x720: %.1f ms a frame (median of %zu frames)\n",
                std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "a display", MedianMs(samples),
                samples.size());
}

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a value already set outside. This must come before the first context is
    // created, as the driver reads it when it starts.
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // the window run needs no sound
    engine::log::SetConsoleEnabled(false);
    // The exit code comes from the comparison alone; the crowd and window figures printed
    // afterwards do not change it.
    const int result = bench_support::RunAndCompare(
        argc, argv,
        {{{"OffscreenFrame", OffscreenFrame}, {"BareGl", BareGl}, "frame", benchmark::kMillisecond}});
    PrintCrowd();
    PrintWindow();
    return result;
}
