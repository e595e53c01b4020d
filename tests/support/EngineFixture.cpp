/*
 * Gives a test an engine of its own and steps it frame by frame with direct calls. The folder is
 * declared before the engine, so its path is ready when the engine is built and it is removed only
 * after the engine has gone.
 */
#include "tests/support/EngineFixture.h"

#include <random>

namespace testing_support {

TempFolder::TempFolder() {
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path();
    do {
        m_path = base / ("vorthanix-test-" + std::to_string(device()));
    } while (std::filesystem::exists(m_path));
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

namespace {
engine::EngineOptions OptionsFor(const std::filesystem::path& folder) {
    engine::EngineOptions options;
    options.dataFolder = folder;
    options.deviceId = "test-device";
    return options;
}
}  // namespace

EngineTest::EngineTest() : m_engine(std::make_unique<engine::Engine>(OptionsFor(m_folder.path()))) {
    engine::log::SetConsoleEnabled(false);
}

EngineTest::~EngineTest() {
    m_engine.reset();
    engine::log::SetConsoleEnabled(true);
}

void EngineTest::RunFrames(int count, float delta) {
    for (int i = 0; i < count; ++i)
        m_engine->RunFrame(delta);
}

void EngineTest::RunSeconds(double seconds, float delta) {
    // The small tolerance keeps a rounding error in the summed deltas from costing one more frame.
    const double end = m_engine->time().unscaledTime() + seconds - 1e-9;
    while (m_engine->time().unscaledTime() < end)
        m_engine->RunFrame(delta);
}

void EngineTest::LoadScene(const std::string& name, std::function<void(engine::Scene&)> build) {
    m_engine->scenes().Register(name, std::move(build));
    ASSERT_TRUE(m_engine->scenes().LoadNow(name));
}

void EngineTest::RestartEngine() {
    // Assigning directly would build the new engine while the old one still lived on the same
    // folder.
    m_engine.reset();
    m_engine = std::make_unique<engine::Engine>(OptionsFor(m_folder.path()));
}

}  // namespace testing_support
