// The pause panel without a game UI: opening and closing by itself and with the back key, the game's time
// standing while it is open, the level's title and description, and the two confirmations of the ways out;
// and with the defence HUD's game UI, which pauses, stops time and opens the panel.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/defence/hud/control/GameUI.h"
#include "game/level/PauseMenu.h"
#include "tests/game/level/ProfileFixture.h"

namespace {

using TowerDefense::UI::PauseMenu;
using State = PauseMenu::State;
constexpr engine::Color kGrey{0.4f, 0.4f, 0.4f, 1};

// Each test starts in Level2, which has a story entry and no game UI, so the panel works by itself
// until a test plays another scene.
class PauseMenuTest : public testing_support::ProfileTest {
protected:
    PauseMenuTest() {
        // Index 1 is the entry of Level2, counted from zero; its description is what the panel
        // shows there.
        story->levels[1].description = "Climb the ash";
        // Sandbox gets the same panel but has no story entry, which makes it the untitled case.
        for (const char* level : {"Level2", "Sandbox"})
            engine().scenes().Register(level, [](engine::Scene& s) { BuildLevel(s); });
        engine().scenes().Register("DefenceLevel", [](engine::Scene& s) {
            s.CreateObject("HUD").AddComponent<TowerDefense::UI::HUD::GameUI>();
            BuildLevel(s);
        });
        Play("Level2");
    }
    // Builds the panel with all its parts wired. It is static, so the registered builders need
    // nothing from the fixture.
    static void BuildLevel(engine::Scene& s) {
        auto& object = s.CreateObject("Pause");
        auto& pause = object.AddComponent<PauseMenu>();
        auto& screen = object.CreateChild("Screen");
        pause.PauseMenuScreen = &screen;
        pause.titleText = &screen.CreateChild("Title").AddComponent<engine::Text>();
        pause.descriptionText = &screen.CreateChild("Description").AddComponent<engine::Text>();
        auto button = [&screen](const char* name) {
            return &screen.CreateChild(name).AddComponent<engine::Button>();
        };
        pause.levelSelectButton = button("LevelSelect");
        pause.restartButton = button("Restart");
        pause.levelSelectConfirmButton = button("LevelSelectConfirm");
        pause.restartConfirmButton = button("RestartConfirm");
        // The confirm buttons start hidden, so a test that finds one shown knows that a press
        // revealed it.
        pause.levelSelectConfirmButton->sceneObject().SetActive(false);
        pause.restartConfirmButton->sceneObject().SetActive(false);
        pause.topPanel = &screen.AddComponent<engine::Image>();
        pause.topPanelDisabledColor = kGrey;
    }
    void Play(const char* sceneName) {
        // An ASSERT leaves only this helper and not the calling test, and it needs a function
        // returning void.
        ASSERT_TRUE(engine().scenes().LoadNow(sceneName));
        RunFrames(1);
    }
    // Looked up anew on each call, because Play replaces the scene and a kept reference would
    // point into the old one.
    PauseMenu& pause() { return *scene().Find("Pause")->GetComponent<PauseMenu>(); }
    bool ScreenShown() { return pause().PauseMenuScreen->activeSelf(); }
    bool Shown(engine::Ref<engine::Button>& button) { return button->sceneObject().activeSelf(); }
};

TEST_F(PauseMenuTest, StartsClosedAndPauseOpensWithTheLevelsTitle) {
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(pause().state(), State::Closed);
    pause().Pause();
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(pause().state(), State::Open);
    EXPECT_EQ(pause().titleText->text, "CHAPTER Ash Peaks");
    EXPECT_EQ(pause().descriptionText->text, "Climb the ash");
}

TEST_F(PauseMenuTest, PauseAndUnpauseToggleThePanelByThemselves) {
    pause().Pause();
    // With no game UI, Pause is a toggle: the second call closes the panel. Unpause toggles too,
    // so calling it on the closed panel opens it.
    pause().Pause();
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(pause().state(), State::Closed);
    pause().Unpause();
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(pause().state(), State::Open);
    pause().LevelSelectPressed();
    // The toggle acts only between Open and Closed, so a press waiting for its confirmation is
    // kept.
    pause().Pause();
    EXPECT_EQ(pause().state(), State::LevelSelectPressed) << "a pending confirmation is not toggled away";
}

TEST_F(PauseMenuTest, WithoutALevelEntryThePanelOpensUntitledAndClosesAgain) {
    Play("Sandbox");
    pause().Pause();
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(pause().state(), State::Open);
    // A level without an entry leaves the title empty but still opens the panel, so the player can
    // always get back out.
    EXPECT_EQ(pause().titleText->text, "");
    pause().Unpause();
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(pause().state(), State::Closed);
}

TEST_F(PauseMenuTest, TimeStandsWhileThePanelIsOpenAndRunsAgainAfter) {
    engine::Time& time = engine().time();
    // A scale other than 1 tells restoring the earlier value from merely setting time back to
    // normal.
    time.SetTimeScale(0.5f);
    pause().Pause();
    EXPECT_EQ(time.timeScale(), 0.0f);
    pause().LevelSelectPressed();
    // Closes from the pending state rather than from Open; the saved scale has to come back from
    // there as well.
    pause().ClosePauseMenu();
    EXPECT_EQ(time.timeScale(), 0.5f) << "the scale from before the pause comes back";
    pause().ClosePauseMenu();
    EXPECT_EQ(time.timeScale(), 0.5f) << "closing a closed panel changes nothing";
    pause().Pause();
    // The panel goes away with its scene without being closed, and the scale it stopped must still
    // be given back, or the next level would stand still.
    Play("Sandbox");  // leaving the level while paused
    EXPECT_EQ(time.timeScale(), 0.5f);
}

TEST_F(PauseMenuTest, TheBackKeyOpensAndClosesThePanel) {
    engine().input().PressKey("Escape");
    // A key press is acted on in the next frame, so the state is checked only after one has run.
    RunFrames(1);
    EXPECT_EQ(pause().state(), State::Open);
    pause().RestartPressed();
    engine().input().PressKey("Escape");
    RunFrames(1);
    EXPECT_EQ(pause().state(), State::Closed) << "a pending confirmation closes with the panel";
    EXPECT_FALSE(Shown(pause().restartConfirmButton));
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, AFirstPressAsksForConfirmationAndASecondWithdrawsIt) {
    // The two ways out behave alike, so one body tests both through member pointers: the press,
    // the state it leads to, its confirm button and the opposite button.
    struct Case {
        void (PauseMenu::*press)();
        State pending;
        engine::Ref<engine::Button> PauseMenu::*confirm;
        engine::Ref<engine::Button> PauseMenu::*other;
    };
    for (const Case& c : {Case{&PauseMenu::LevelSelectPressed, State::LevelSelectPressed,
                               &PauseMenu::levelSelectConfirmButton, &PauseMenu::restartButton},
                          Case{&PauseMenu::RestartPressed, State::RestartPressed,
                               &PauseMenu::restartConfirmButton, &PauseMenu::levelSelectButton}}) {
        PauseMenu& p = pause();
        // In the second round the panel is still open from the first; opening it again leaves it
        // ready for a press.
        p.OpenPauseMenu();
        (p.*c.press)();
        EXPECT_EQ(p.state(), c.pending);
        EXPECT_TRUE(Shown(p.*c.confirm));
        // The opposite way out is locked while a confirmation waits, so the two can never be
        // pending together.
        EXPECT_FALSE((p.*c.other)->interactable);
        EXPECT_EQ(p.topPanel->color, kGrey);
        (p.*c.press)();
        // Pressing the same button again goes back one step, to Open and not to Closed, and undoes
        // everything the first press changed.
        EXPECT_EQ(p.state(), State::Open);
        EXPECT_FALSE(Shown(p.*c.confirm));
        EXPECT_TRUE(p.levelSelectButton->interactable);
        EXPECT_TRUE(p.restartButton->interactable);
        EXPECT_EQ(p.topPanel->color, engine::Color::White());
    }
}

TEST_F(PauseMenuTest, ClosingClearsAPendingConfirmation) {
    pause().Pause();
    pause().RestartPressed();
    // Closing skips the step back to Open, so it has to hide the confirm button, unlock both ways
    // out and reset the panel's colour by itself. Otherwise the next opening would show a stale
    // confirmation.
    pause().ClosePauseMenu();
    EXPECT_EQ(pause().state(), State::Closed);
    EXPECT_FALSE(ScreenShown());
    EXPECT_FALSE(Shown(pause().restartConfirmButton));
    EXPECT_TRUE(pause().levelSelectButton->interactable);
    EXPECT_EQ(pause().topPanel->color, engine::Color::White());
}

}  // namespace

namespace {

using GameUIState = TowerDefense::UI::HUD::GameUI::State;

TEST_F(PauseMenuTest, WithAGameUIPausingGoesThroughItAndTheBackKeyResumes) {
    Play("DefenceLevel");
    // Fetched after the scene change, so it is the game UI of the scene just loaded.
    auto* ui = TowerDefense::UI::HUD::GameUI::instance();
    ASSERT_NE(ui, nullptr);
    pause().Pause();
    // Here the panel does not stop time alone: the call reaches the game UI, whose state, the time
    // scale and the panel change together.
    EXPECT_EQ(ui->state(), GameUIState::Paused);
    EXPECT_EQ(engine().time().timeScale(), 0);
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(pause().state(), State::Open);
    pause().Pause();  // no toggle: the game UI stays paused
    EXPECT_TRUE(ScreenShown());

    engine().input().PressKey("Escape");
    // One frame is enough to resume through the game UI, which puts all three back.
    RunFrames(1);
    EXPECT_EQ(ui->state(), GameUIState::Normal);
    EXPECT_EQ(engine().time().timeScale(), 1);
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(pause().state(), State::Closed);

    // Unpaused, the back key is not the panel's: the defence input pauses with it.
    engine().input().PressKey("Escape");
    // Runs longer than the single frame a reaction takes, so a late opening of the panel would be
    // seen as well.
    RunFrames(2);
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(ui->state(), GameUIState::Normal);

    // The game UI's own pause (the end screen's game over closes the panel again) drives the panel.
    ui->Pause();
    EXPECT_TRUE(ScreenShown());
    ui->GameOver();
    EXPECT_FALSE(ScreenShown());
    // Game over closes the panel but keeps time standing, so a closed panel does not by itself
    // mean that the game runs.
    EXPECT_EQ(engine().time().timeScale(), 0);
    // Sent through the panel after game over, when it is already closed, this still sets time
    // running again.
    pause().Unpause();
    EXPECT_EQ(engine().time().timeScale(), 1);
}

}  // namespace
