#include "frontend/headless/HeadlessGame.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/ContentFolder.h"
#include "platform/Services.h"

namespace frontend {

namespace {
// Longer than any scene takes to build.
constexpr std::chrono::hours kWholeSceneSlice{1};
}  // namespace

HeadlessGame::HeadlessGame(GameOptions options) : m_options(std::move(options)) {}

HeadlessGame::~HeadlessGame() {
    Stop();
}

bool HeadlessGame::Start() {
    Stop();
    engine::EngineOptions options;
    options.dataFolder = m_options.dataDir;
    options.deviceId = m_options.deviceId;
    options.seed = m_options.seed;
    m_engine = std::make_unique<engine::Engine>(options);
    if (m_options.installServices)
        m_options.installServices(*m_engine);
    else
        platform::InstallScriptedServices(*m_engine);
    std::error_code error;
    if (!std::filesystem::is_directory(m_options.contentDir, error))
        engine::log::Warning("No content folder at {}", m_options.contentDir.string());
    m_content = std::make_shared<engine::content::ContentFolder>(m_options.contentDir);
    engine::content::UseContentFolder(*m_engine, m_content);
    if (m_options.wholeSceneLoads) m_engine->scenes().SetBuildSlice(kWholeSceneSlice);
    if (m_options.extraScenes) m_options.extraScenes(m_engine->scenes());
    if (m_startHook) m_startHook(*m_engine);
    return m_engine->scenes().LoadNow(m_options.firstScene.empty() ? kFirstScene : m_options.firstScene);
}

bool HeadlessGame::Restart() {
    Stop();
    return Start();
}

void HeadlessGame::Stop() {
    // The engine's end is the quit: scenes end, then the settings are flushed. The content outlives the
    // scenes that refer to its templates and assets.
    m_engine.reset();
    m_content.reset();
}

void HeadlessGame::Reseed(std::uint64_t seed) {
    m_options.seed = seed;
    if (m_engine) engine::Random::Global().Seed(seed);
}

void HeadlessGame::RunFrame() {
    m_engine->RunFrame(frameTime());
}

std::int64_t HeadlessGame::RunFrames(std::int64_t count) {
    std::int64_t run = 0;
    while (run < count && !quitRequested()) {
        RunFrame();
        ++run;
    }
    return run;
}

std::int64_t HeadlessGame::RunSeconds(double seconds) {
    // A hair of slack so that 1 s at 60 frames per second is 60 frames despite rounding.
    const double end = m_engine->time().unscaledTime() + seconds - 1e-6;
    std::int64_t run = 0;
    while (m_engine->time().unscaledTime() < end && !quitRequested()) {
        RunFrame();
        ++run;
    }
    return run;
}

}  // namespace frontend
