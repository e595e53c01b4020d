#pragma once
// A headless game on a fresh data folder whose first scene the test builds, and a scenario runner for
// script texts run against it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/object/Scene.h"
#include "frontend/headless/HeadlessGame.h"
#include "frontend/scenario/ScenarioRunner.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

class ScriptTest : public ::testing::Test {
protected:
    ScriptTest() { engine::log::SetConsoleEnabled(false); }
    ~ScriptTest() override {
        Stop();
        engine::log::SetConsoleEnabled(true);
    }
    // Ends the game; a fixture whose scene uses its own members calls it from its destructor.
    void Stop() {
        m_runner.reset();
        m_game.reset();
    }

    // Starts the game in a scene called `name` that `build` makes (again at every restart).
    void StartIn(const std::string& name, std::function<void(engine::Scene&)> build) {
        frontend::GameOptions options;
        options.dataDir = m_folder.path();
        options.deviceId = "test-device";
        options.firstScene = name;
        options.extraScenes = [name, build](engine::SceneManager& scenes) { scenes.Register(name, build); };
        m_game = std::make_unique<frontend::HeadlessGame>(options);
        m_runner = std::make_unique<frontend::scenario::ScenarioRunner>(*m_game, m_out);
        EXPECT_TRUE(m_runner->Start());
    }

    // Runs the script text (as file "t.scn"); the error message, or "" when it ran to its end.
    std::string Run(const std::string& text) {
        try {
            m_runner->Run(frontend::scenario::ParseScript(text, "t.scn"));
            return "";
        } catch (const frontend::scenario::ScriptError& e) {
            return e.what();
        }
    }

    TempFolder m_folder;
    std::unique_ptr<frontend::HeadlessGame> m_game;
    std::ostringstream m_out;
    std::unique_ptr<frontend::scenario::ScenarioRunner> m_runner;
};

}  // namespace testing_support
