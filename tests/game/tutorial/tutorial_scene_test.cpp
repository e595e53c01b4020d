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

constexpr glm::vec2 kScreenShapes[] = {{1280, 720}, {720, 1280}, {2400, 1080}};

// The shipped tutorial scene on a fresh device, its welcome pop-up up.
class TutorialScene : public ::testing::Test {
protected:
    TutorialScene() : game(Options(data)) { engine::log::SetConsoleEnabled(false); }
    ~TutorialScene() override { engine::log::SetConsoleEnabled(true); }
    static frontend::GameOptions Options(const testing_support::TempFolder& data) {
        frontend::GameOptions options;
        options.dataDir = data.path();
        options.deviceId = "tutorial-layout";
        options.firstScene = "StoryMode";
        return options;
    }
    void SetUp() override {
        ASSERT_TRUE(game.Start());
        game.RunFrames(10);
        tutorial = _Brisel::TutorialManager::Instance();
        ASSERT_NE(tutorial, nullptr);
    }
    const engine::Scene& scene() { return game.engine().scenes().active(); }
    // The overlay's layout problems at the screen shape, one line each.
    std::string OverlayProblems(glm::vec2 screen) {
        game.engine().input().SetScreenSize(screen);
        const auto& overlay = *scene().Find("/Tutorial/Container")->GetComponent<engine::Canvas>();
        std::string found;
        for (const auto& problem : engine::CheckCanvasLayout(overlay, metrics))
            found += fmt::format("at {:.0f}x{:.0f}: {}: {}\n", screen.x, screen.y, problem.objectPath,
                                 problem.what);
        return found;
    }

    testing_support::FontMetrics metrics;
    testing_support::TempFolder data;
    frontend::HeadlessGame game;
    _Brisel::TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialScene, EveryInstructionFitsItsBoardClearOfTheHudOnEveryScreenShape) {
    tutorial->StartTutorial();
    tutorial->EnableButtons(true);  // every button the steps show, at once
    game.RunFrames(1);
    const engine::SceneObject& board = *scene().Find("/Tutorial/Container/Board");
    ASSERT_TRUE(board.activeInHierarchy());
    std::string found;
    for (const std::string* message :
         {&tutorial->JoystickMessage, &tutorial->DodgeRMessage, &tutorial->DodgeLMessage,
          &tutorial->jumpMessage, &tutorial->flyMessage, &tutorial->sprintMessage, &tutorial->meleeMessage,
          &tutorial->fireBtnMessage, &tutorial->firemodeMessage}) {
        tutorial->instructionText->text = *message;
        for (glm::vec2 screen : kScreenShapes) {
            found += OverlayProblems(screen);
            for (const char* hud : {"/Dragon/TouchControls", "/PauseMenu"})
                if (const std::string under = Covering(board, *scene().Find(hud)); !under.empty())
                    found += fmt::format("at {:.0f}x{:.0f}: {}", screen.x, screen.y, under);
        }
    }
    EXPECT_EQ(found, "");
}

TEST_F(TutorialScene, TheFinishPopUpFitsEveryScreenShape) {
    tutorial->currentStepIndex = 9;  // every step done: the start button goes straight to the finish
    tutorial->StartTutorial();
    game.RunFrames(1);
    ASSERT_TRUE(scene().Find("/Tutorial/Container/Popup/FinishButton")->activeInHierarchy());
    std::string found;
    for (glm::vec2 screen : kScreenShapes)
        found += OverlayProblems(screen);
    EXPECT_EQ(found, "");
}

}  // namespace
