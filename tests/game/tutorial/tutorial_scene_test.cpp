// The shipped tutorial scene at the three screen shapes players hold: every instruction fits its board, and
// the board lies clear of every control and display of the HUD.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "frontend/headless/HeadlessGame.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FontMetrics.h"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const glm::vec2 low = glm::max(a.min, b.min), high = glm::min(a.max(), b.max());
    return high.x - low.x > 1.0f && high.y - low.y > 1.0f;
}

// The shown widgets of `hud` that the board lies over, one line each.
std::string Covering(const engine::SceneObject& board, const engine::SceneObject& hud) {
    std::string found;
    const engine::Rect boardRect = board.GetComponent<engine::ScreenRect>()->screenRect();
    for (const auto* rect : hud.GetComponentsInChildren<engine::ScreenRect>())
        if (Overlap(boardRect, rect->screenRect()))
            found += rect->sceneObject().path() + " under the board\n";
    return found;
}

TEST(TutorialScene, EveryInstructionFitsItsBoardClearOfTheHudOnEveryScreenShape) {
    engine::log::SetConsoleEnabled(false);
    testing_support::FontMetrics metrics;
    testing_support::TempFolder data;
    frontend::GameOptions options;
    options.dataDir = data.path();
    options.deviceId = "tutorial-layout";
    options.firstScene = "StoryMode";
    frontend::HeadlessGame game(options);
    ASSERT_TRUE(game.Start());
    game.RunFrames(10);
    _Brisel::TutorialManager* tutorial = _Brisel::TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    tutorial->StartTutorial();
    tutorial->EnableButtons(true);  // every button the steps show, at once
    game.RunFrames(1);
    const engine::Scene& scene = game.engine().scenes().active();
    const engine::SceneObject& board = *scene.Find("/Tutorial/Container/Board");
    ASSERT_TRUE(board.activeInHierarchy());
    const engine::Canvas& overlay = *scene.Find("/Tutorial/Container")->GetComponent<engine::Canvas>();
    std::string found;
    for (const std::string* message :
         {&tutorial->JoystickMessage, &tutorial->DodgeRMessage, &tutorial->DodgeLMessage,
          &tutorial->jumpMessage, &tutorial->flyMessage, &tutorial->sprintMessage, &tutorial->meleeMessage,
          &tutorial->fireBtnMessage, &tutorial->firemodeMessage}) {
        tutorial->instructionText->text = *message;
        for (glm::vec2 screen : {glm::vec2{1280, 720}, glm::vec2{720, 1280}, glm::vec2{2400, 1080}}) {
            game.engine().input().SetScreenSize(screen);
            const std::string at = fmt::format("at {:.0f}x{:.0f}: ", screen.x, screen.y);
            for (const auto& problem : engine::CheckCanvasLayout(overlay, metrics))
                found += at + problem.objectPath + ": " + problem.what + "\n";
            for (const char* hud : {"/Dragon/TouchControls", "/PauseMenu"})
                if (const std::string under = Covering(board, *scene.Find(hud)); !under.empty())
                    found += at + under;
        }
    }
    engine::log::SetConsoleEnabled(true);
    EXPECT_EQ(found, "");
}

}  // namespace
