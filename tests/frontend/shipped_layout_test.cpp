// Every screen of the shipped game, laid out at the three screen shapes players hold: a laptop, a phone
// held upright and a wide phone. Pages are checked whether the menu shows them at start or not.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/vec2.hpp>
#include <string>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutCheck.h"
#include "frontend/headless/HeadlessGame.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FontMetrics.h"

namespace {

TEST(ShippedLayout, EveryCanvasOfEverySceneFitsEveryScreenShape) {
    engine::log::SetConsoleEnabled(false);
    testing_support::FontMetrics metrics;
    std::string found;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(VORTHANIX_CONTENT_DIR) / "scenes")) {
        const std::string scene = file.path().stem().string();
        testing_support::TempFolder data;
        frontend::GameOptions options;
        options.dataDir = data.path();
        options.deviceId = "layout-check";
        options.firstScene = scene;
        frontend::HeadlessGame game(options);
        ASSERT_TRUE(game.Start()) << scene;
        game.RunFrames(2);
        for (const engine::SceneObject* object : game.engine().scenes().active().AllObjects()) {
            const engine::Canvas* canvas = object->GetComponent<engine::Canvas>();
            if (!canvas || canvas->outer()) continue;
            for (glm::vec2 screen : {glm::vec2{1280, 720}, glm::vec2{720, 1280}, glm::vec2{2400, 1080}}) {
                game.engine().input().SetScreenSize(screen);
                for (const auto& problem : engine::CheckCanvasLayout(*canvas, metrics))
                    found += fmt::format("{} at {:.0f}x{:.0f}: {}: {}\n", scene, screen.x, screen.y,
                                         problem.objectPath, problem.what);
            }
        }
    }
    engine::log::SetConsoleEnabled(true);
    EXPECT_EQ(found, "");
}

}  // namespace
