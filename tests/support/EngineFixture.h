#pragma once
// A fresh engine on a temporary data folder for each test, with helpers to run frames and build scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"

namespace testing_support {

// A data folder that is removed when the test ends.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineTest();
    ~EngineTest() override;

    engine::Engine& engine() { return *m_engine; }
    engine::Scene& scene() { return m_engine->scenes().active(); }
    const std::filesystem::path& dataFolder() const { return m_folder.path(); }

    void RunFrames(int count, float delta = kFrame);
    // Runs frames of `delta` until `seconds` of unscaled time have passed.
    void RunSeconds(double seconds, float delta = kFrame);
    // Registers `build` as scene `name` and loads it at once.
    void LoadScene(const std::string& name, std::function<void(engine::Scene&)> build);
    // Ends this engine (as a quit does) and starts a new one on the same data folder.
    void RestartEngine();
    // Runs frames until `done` holds or `seconds` of game time passed; true when it held.
    template <typename Done>
    bool RunUntil(Done done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }

    engine::LogCapture logs;

private:
    TempFolder m_folder;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace testing_support
