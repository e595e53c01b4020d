// The script commands of physics: placing an object and checking that two objects' colliders overlap.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "frontend/scenario/ScenarioRunner.h"
#include "tests/support/EngineFixture.h"

namespace frontend::scenario {
namespace {

class PhysicsCommandsTest : public ::testing::Test {
protected:
    PhysicsCommandsTest() {
        engine::log::SetConsoleEnabled(false);
        GameOptions options;
        options.dataDir = m_folder.path();
        options.deviceId = "test-device";
        options.firstScene = "Yard";
        options.extraScenes = [](engine::SceneManager& scenes) {
            scenes.Register("Yard", [](engine::Scene& scene) {
                scene.CreateObject("Ball").AddComponent<engine::SphereCollider>();
                auto& post = scene.CreateObject("Post");
                post.transform().SetPosition({10, 0, 0});
                post.AddComponent<engine::SphereCollider>().SetTrigger(true);
            });
        };
        m_game = std::make_unique<HeadlessGame>(options);
        EXPECT_TRUE(m_game->Start());
        m_runner = std::make_unique<ScenarioRunner>(*m_game, m_out);
    }
    ~PhysicsCommandsTest() override {
        m_runner.reset();
        m_game.reset();
        engine::log::SetConsoleEnabled(true);
    }
    std::string Run(const std::string& text) {
        try {
            m_runner->Run(ParseScript(text, "t.scn"));
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "";
    }

    testing_support::TempFolder m_folder;
    std::unique_ptr<HeadlessGame> m_game;
    std::ostringstream m_out;
    std::unique_ptr<ScenarioRunner> m_runner;
};

TEST_F(PhysicsCommandsTest, MovingAnObjectMakesItOverlapAnother) {
    EXPECT_EQ(Run("expect overlaps /Ball /Post\n"),
              "t.scn:1: expect overlaps /Ball /Post: expected their colliders to overlap, found them apart");
    EXPECT_EQ(Run("move /Ball 9.5 0 0\nexpect overlaps /Ball /Post\nexpect overlaps /Post /Ball\n"), "");
    EXPECT_EQ(m_game->engine().scenes().Find("/Ball")->transform().position(), glm::vec3(9.5f, 0, 0));
}

TEST_F(PhysicsCommandsTest, BadShapesAndPathsAreNamed) {
    EXPECT_NE(Run("move /Ball 1 2\n").find("'move' takes 4 arguments"), std::string::npos);
    EXPECT_NE(Run("move /Ball 1 two 3\n").find("'two'"), std::string::npos);
    EXPECT_NE(Run("expect overlaps /Ball /Nowhere\n").find("/Nowhere"), std::string::npos);
}

}  // namespace
}  // namespace frontend::scenario
