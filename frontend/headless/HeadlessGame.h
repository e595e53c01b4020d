#pragma once
// One run of the game without a window: the engine on a data folder, the scenes of the content folder, and
// frames of a fixed length (1/60 s unless told otherwise), so that the same seed and inputs always give the
// same run. The platform services are the scripted ones unless the options choose others (the window
// does). Restart ends the run as a quit does (settings flushed, every scene ended) and starts the program
// again on the same data folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/loop/Engine.h"

namespace engine::content {
class ContentFolder;
}

namespace frontend {

// The scene a run starts in unless told otherwise.
inline constexpr const char* kFirstScene = "Boot";

struct GameOptions {
    // The content folder the scenes, templates and assets come from; by default the shipped one.
    std::filesystem::path contentDir = VORTHANIX_CONTENT_DIR;
    // Empty: the user's data folder.
    std::filesystem::path dataDir;
    // Empty: the machine's identifier.
    std::string deviceId;
    std::uint64_t seed = 0x5eed;
    // Frames per second of game time. [Limit: 1..1000]
    int fps = 60;
    // The scene to start with; empty: kFirstScene.
    std::string firstScene;
    // A background load builds its whole scene in the first frame after the file is read, instead of in
    // slices of real time whose count depends on the machine: the same frames on every run.
    bool wholeSceneLoads = true;
    // Scenes a tool or a test adds to the content's at every start.
    std::function<void(engine::SceneManager&)> extraScenes;
    // Installs the platform services of every start; empty: the scripted ones (platform/Services.h).
    std::function<void(engine::Engine&)> installServices;
};

class HeadlessGame {
public:
    explicit HeadlessGame(GameOptions options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Starts the program and loads its first scene. False (logged) when that scene cannot be loaded.
    bool Start();
    // Ends the run as a quit does and starts again from the first scene.
    bool Restart();
    // Ends the run as a quit does.
    void Stop();
    bool running() const { return m_engine != nullptr; }

    // [Limit: running]
    engine::Engine& engine() { return *m_engine; }
    // The content folder of this run. [Limit: running]
    engine::content::ContentFolder& content() { return *m_content; }
    const GameOptions& options() const { return m_options; }
    // The seed the next start uses (and the random source now).
    void Reseed(std::uint64_t seed);
    // The platform services of the next start (empty: the scripted ones).
    void SetServices(std::function<void(engine::Engine&)> install) {
        m_options.installServices = std::move(install);
    }
    // The scene the next start begins in (empty: kFirstScene).
    void SetFirstScene(std::string scene) { m_options.firstScene = std::move(scene); }

    float frameTime() const { return 1.0f / static_cast<float>(m_options.fps); }
    void RunFrame();
    // Runs `count` frames; stops early when the game asks to quit. Returns the frames run.
    std::int64_t RunFrames(std::int64_t count);
    // Runs frames until `seconds` of unscaled time have passed since the call (or the game quits).
    std::int64_t RunSeconds(double seconds);
    bool quitRequested() const { return m_engine && m_engine->app().quitRequested(); }
    // Runs at every start, once the engine and its services exist and before the first scene loads (the
    // scenario runner sets the wall clock and the screen there).
    void SetStartHook(std::function<void(engine::Engine&)> hook) { m_startHook = std::move(hook); }

private:
    GameOptions m_options;
    std::unique_ptr<engine::Engine> m_engine;
    // One per run: the game may change its assets while it plays.
    std::shared_ptr<engine::content::ContentFolder> m_content;
    std::function<void(engine::Engine&)> m_startHook;
};

}  // namespace frontend
