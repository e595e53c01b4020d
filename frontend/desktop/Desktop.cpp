/*
 * Runs the game in a window, from the first SDL call to the last frame. RunDesktop builds SDL
 * video, the window, its GL context and then a DesktopRun, each needing the one before, and
 * reports a failed step with exit code 1. DesktopRun then loops: events go to the engine's input,
 * the loop sleeps until the next frame is due, and the engine runs one frame. Drawing happens
 * inside that engine frame, through a hook in its draw phase, after which the window's buffers are
 * swapped and the sound is updated. The hook belongs to one engine, so it is set up again whenever
 * the game has a new one.
 */
#include "frontend/desktop/Desktop.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/content/ContentFolder.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/gl/Renderer.h"
#include "frontend/desktop/GpuOverlay.h"
#include "frontend/desktop/SdlInput.h"
#include "frontend/desktop/WindowCapture.h"
#include "frontend/replay/PlayRecorder.h"
#include "platform/Services.h"

namespace frontend {

namespace {

constexpr int kDefaultFrameRate = 60;
// A frame longer than this (a stall, a breakpoint) counts as this long, so the game does not jump.
constexpr float kLongestFrame = 0.1f;

// SDL counts the starts of each subsystem, so every successful start is matched by one quit. A
// failed start is left alone, and `ready` tells the caller which it was.
struct SdlVideo {
    bool ready = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~SdlVideo() {
        if (ready) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

// The window's OpenGL 3.3 core context, current while it lives.
class GlContext {
public:
    // SDL makes a new context current on the calling thread, so GL calls may follow at once. A
    // failed creation leaves null, which the bool conversion reports.
    explicit GlContext(SDL_Window& window) : m_context(SDL_GL_CreateContext(&window)) {
        // Frames wait for the display's refresh where it has one; the frame loop paces itself anyway.
        if (m_context) SDL_GL_SetSwapInterval(1);
    }
    ~GlContext() {
        if (m_context) SDL_GL_DeleteContext(m_context);
    }
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    explicit operator bool() const { return m_context != nullptr; }

private:
    SDL_GLContext m_context;
};

// SDL reads these attributes when it creates a window and its context, so they must be set before
// either exists.
void AskForGl33() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// Null means full sound levels. An empty name gives it silently, while a mixer that fails to load
// also leaves a warning and lets the game go on.
const engine::AudioMixer* FindMixer(HeadlessGame& game, const std::string& name) {
    if (name.empty()) return nullptr;
    try {
        return &game.content().GetAsset<engine::AudioMixer>(name);
    } catch (const std::exception& error) {
        engine::log::Warning("Sound levels stay full: {}", error.what());
        return nullptr;
    }
}

// Everything one window needs while the game runs in it.
class DesktopRun {
public:
    // The GL context must be current by now, because the overlay member creates its timer queries
    // in its constructor. The recorder is made in the body, once the game and the input it takes
    // its screen size from exist.
    DesktopRun(const DesktopOptions& options, SDL_Window& window)
        : m_options(options), m_game(ForTheWindow(options)), m_window(window), m_input(DrawableSize(window)) {
        if (!options.record.empty())
            m_playRecorder.emplace(options.record, m_game, m_input.screenSize(), /*windowServices=*/true);
    }

    bool Start() {
        if (!m_game.Start()) return false;
        // The screen size and the recording wait for a started game, and the sound takes its
        // content and mixer from that game too. On failure none of them is touched.
        m_game.engine().input().SetScreenSize(m_input.screenSize());
        if (m_playRecorder) m_playRecorder->Begin();
        m_sound.UseContent(&m_game.content());
        m_sound.UseMixer(FindMixer(m_game, m_options.mixerAsset), m_options.mixerLevels);
        return true;
    }

    void Run() {
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        for (std::int64_t frame = 0; !m_options.frames || frame < *m_options.frames; ++frame) {
            // Fetched anew on each pass, since a restart replaces the engine and a reference kept
            // from an earlier frame would dangle.
            engine::Engine& engine = m_game.engine();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                // Key repeats are skipped, or holding the key would make the overlay flicker. The
                // event still goes on to the game's input below.
                if (event.type == SDL_KEYDOWN && !event.key.repeat &&
                    desktop::KeyName(event.key.keysym.sym) == desktop::GpuOverlay::kToggleKey)
                    m_overlay.Toggle();
                m_input.Feed(event, engine.input());
            }
            if (m_input.quitAsked()) break;
            const int rate =
                engine.app().targetFrameRate() > 0 ? engine.app().targetFrameRate() : kDefaultFrameRate;
            const auto frameLength = std::chrono::duration<double>(1.0 / rate);
            // The wait counts from the start of the last frame, so the frame's own work is part of
            // it. At 60 frames per second a frame is due every 16.7 ms: after 10 ms of work this
            // sleeps about 6.7 ms, after 25 ms it returns at once. The lateness is not made up
            // later, because the next wait starts from the actual time.
            std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(frameLength));
            const auto now = Clock::now();
            // A recorded play runs frames of one length, as its replay will.
            const float delta =
                m_playRecorder ? m_game.frameTime()
                               : std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
            last = now;
            // Kept apart from `delta`, so the overlay shows the real time even when the game's
            // step was capped at 0.1 s or fixed by a recording.
            m_frameSeconds = std::chrono::duration<float>(now - m_frameStart).count();
            m_frameStart = now;
            RunFrame(engine, delta);
            // Checked before the callback, so `afterFrame` is not called for the frame in which
            // the game quits.
            if (m_game.quitRequested()) break;
            if (m_options.afterFrame && !m_options.afterFrame(m_game)) break;
        }
        // Closing the window, quitting, the frame limit and the callback all leave the loop by
        // this point, so a recording is finished in each case.
        if (m_playRecorder) m_playRecorder->End();
    }

private:
    // Works on a copy, as the caller's options are const. It is static because it runs in the
    // initializer list, before the members exist.
    static GameOptions ForTheWindow(const DesktopOptions& options) {
        GameOptions game = options.game;
        game.installServices = platform::InstallWindowServices;
        // Loads in slices of real time keep the window smooth; a recorded play loads as its replay will.
        game.wholeSceneLoads = !options.record.empty();
        return game;
    }

    static glm::vec2 DrawableSize(SDL_Window& window) {
        int width = 0, height = 0;
        SDL_GetWindowSize(&window, &width, &height);
        // At least one pixel each way, so later divisions by the size cannot meet a zero.
        return {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
    }

    void RunFrame(engine::Engine& engine, float delta) {
        // Each run (a restart makes a new engine) draws through a hook of its own draw phase.
        if (m_hooked != &engine) {
            auto capture = std::make_unique<desktop::WindowCapture>();
            // The plain pointer is taken before the move below empties `capture`. The engine owns
            // the object from then on, and the pointer is replaced when the next engine is hooked.
            m_capture = capture.get();
            engine.InstallService<platform::ScreenCapture>(std::move(capture));
            m_draw = engine.AddFrameHook(engine::FramePhase::Draw, [this, &engine] {
                // The order matters: recording fills the list, the overlay then reads the list's
                // screen size and appends its panel, and the renderer draws the result. EndDraw
                // closes the GPU timer that BeginDraw may have started and keeps the draw call
                // count for the next frame's text.
                m_recorder.Record(engine, m_list);
                int width = 0, height = 0;
                SDL_GL_GetDrawableSize(&m_window, &width, &height);
                m_overlay.BeginDraw(m_frameSeconds, m_list);
                m_renderer.Draw(m_list, 0, std::max(width, 1), std::max(height, 1));
                m_capture->AfterDraw(std::max(width, 1), std::max(height, 1));
                m_overlay.EndDraw(m_renderer.stats());
                if (m_options.afterDraw) m_options.afterDraw();
            });
            m_hooked = &engine;
        }
        engine.RunFrame(delta);
        // The draw hook ran inside the engine's frame and left the picture in the back buffer;
        // this shows it.
        SDL_GL_SwapWindow(&m_window);
        m_sound.Update(engine);
    }

    // Held by reference, so the caller's options must outlive the run.
    const DesktopOptions& m_options;
    HeadlessGame m_game;
    SDL_Window& m_window;
    engine::render::gl::Renderer m_renderer;
    desktop::GpuOverlay m_overlay;
    std::chrono::steady_clock::time_point m_frameStart = std::chrono::steady_clock::now();
    float m_frameSeconds = 0;
    engine::render::FrameRecorder m_recorder;
    engine::render::DrawList m_list;
    desktop::SdlInput m_input;
    desktop::SoundOutput m_sound;
    const engine::Engine* m_hooked = nullptr;
    // The picture taker of the hooked run, which owns it.
    desktop::WindowCapture* m_capture = nullptr;
    // Members are destroyed in reverse order, so the handle goes before the list, recorder,
    // overlay and renderer that the hook's function uses.
    engine::FrameHookHandle m_draw;
    // After the game: the recording ends while the game still runs.
    std::optional<PlayRecorder> m_playRecorder;
};

}  // namespace

bool DisplayAvailable() {
    // Without a display server to talk to, probing the video drivers only prints the Wayland client's
    // complaint about a missing runtime folder: there is no display to find.
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverChosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    SdlVideo video;
    if (!video.ready) return false;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The dummy and offscreen drivers start without a screen, so a successful start alone does not
    // prove that a player would see anything.
    return driver != "dummy" && driver != "offscreen" && SDL_GetNumVideoDisplays() > 0;
}

int RunDesktop(const DesktopOptions& options, std::ostream& err) {
    // Refused before SDL starts, so a bad size leaves nothing to undo.
    if (options.width < 1 || options.height < 1 || options.width > 16384 || options.height > 16384) {
        err << "vorthanix: a window of " << options.width << "x" << options.height
            << " pixels cannot be made\n";
        return 1;
    }
    SdlVideo video;
    if (!video.ready) {
        err << "vorthanix: no display: " << SDL_GetError() << "\n";
        return 1;
    }
    AskForGl33();
    std::unique_ptr<SDL_Window, SdlDeleter> window(SDL_CreateWindow(
        "Vorthanix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
        SDL_WINDOW_OPENGL | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE)));
    if (!window) {
        err << "vorthanix: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    GlContext context(*window);
    if (!context) {
        err << "vorthanix: cannot draw in the window (OpenGL 3.3 is needed): " << SDL_GetError() << "\n";
        return 1;
    }
    // An optional lets the construction sit inside the try block while the run lives on after it.
    // Declared last, it is destroyed first, while the GL context is still current for releasing
    // its GL objects.
    std::optional<DesktopRun> run;
    try {
        run.emplace(options, *window);
    } catch (const std::runtime_error& error) {
        err << "vorthanix: cannot draw in the window: " << error.what() << "\n";
        return 1;
    }
    if (!run->Start()) {
        err << "vorthanix: the first scene could not be loaded\n";
        return 1;
    }
    run->Run();
    return 0;
}

}  // namespace frontend
