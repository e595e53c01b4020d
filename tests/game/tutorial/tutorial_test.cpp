// The tutorial manager: the check on a fresh device, on resuming, when finished, after a skip and after a
// reset; the steps with their texts, animations and buttons; the waiting step and the finish pop-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/object/Scene.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using _Brisel::TutorialManager;
using Step = _Brisel::TutorialStep;

// The step order is scene data; the test sets it directly.
class OrderedTutorial : public TutorialManager {
public:
    using TutorialManager::tutorialOrderList;
};

// Drives the tutorial manager through a small hand-built scene and reads back its step, its stored
// progress and which objects are shown. A test usually writes the settings first, opens the scene,
// raises the model-loaded event so that the manager makes its check, and then starts, completes or
// skips steps. Progress is an index into the order list, and an index equal to the list's size (9
// here) means finished. Completing a step takes effect in a later frame, so the tests run frames
// before they look.
const std::vector<Step> kFullOrder{Step::Joystick, Step::DodgeR, Step::DodgeL,  Step::Jump,    Step::Fly,
                                   Step::Sprint,   Step::Melee,  Step::FireBtn, Step::FireMode};

class TutorialTest : public testing_support::EngineTest {
protected:
    // Builds the scene inside the load callback, so the manager has its references before the
    // first frame runs. The settings outlive the load, which lets a test store progress first or
    // open the scene twice.
    void OpenTutorial(std::vector<Step> order = kFullOrder) {
        LoadScene("StoryMode", [order](engine::Scene& s) {
            auto& gameplay = s.CreateObject("GameplayUI");
            // The buttons start hidden, so one that shows later was revealed by the manager.
            for (const char* name : {"Jump", "Fly", "Sprint", "Melee", "Fire", "FireMode"})
                gameplay.CreateChild(name).SetActive(false);
            auto& root = s.CreateObject("Tutorial");
            auto& t = root.AddComponent<OrderedTutorial>();
            t.tutorialOrderList = order;
            t.gameplayUI = &gameplay;
            t.JumpBtn = gameplay.FindChild("Jump");
            t.FlyBtn = gameplay.FindChild("Fly");
            t.SprintBtn = gameplay.FindChild("Sprint");
            t.MeleeBtn = gameplay.FindChild("Melee");
            t.FireBtn = gameplay.FindChild("Fire");
            t.FireModeBtn = gameplay.FindChild("FireMode");
            auto& container = root.CreateChild("Container");
            t.container = &container;
            t.notificationPopup = &container.CreateChild("Popup");
            t.notificationText = &t.notificationPopup->AddComponent<engine::Text>();
            t.startTutorialBtn = &t.notificationPopup->CreateChild("Start");
            t.finishTutorialBtn = &t.notificationPopup->CreateChild("Finish");
            t.instructionBoard = &container.CreateChild("Board");
            t.instructionText = &t.instructionBoard->AddComponent<engine::Text>();
            t.animationContainer = &container.CreateChild("Demo");
            t.animator = &t.animationContainer->AddComponent<engine::Animator>();
        });
        // One frame lets the manager start and hide the container, which was created active.
        RunFrames(1);
    }
    // What the game-state manager does once the player's model has loaded; the check follows 0.05 s later.
    void ModelLoaded() {
        _Vantor::GameManager::CompleteLoadingModel.Raise();
        // Twice the 0.05 s delay, so the check has surely run on return.
        RunSeconds(0.1);
    }
    TutorialManager& tutorial() { return *TutorialManager::Instance(); }
    // Reads the object's own flag and not its parents', so a button can count as shown while
    // GameplayUI is hidden. The path must exist, as the result of Find is dereferenced.
    bool Shown(const std::string& path) { return scene().Find(path)->activeSelf(); }
    bool WelcomeShown() {
        return Shown("Tutorial/Container") && Shown("Tutorial/Container/Popup") &&
               Shown("Tutorial/Container/Popup/Start") && !Shown("Tutorial/Container/Popup/Finish") &&
               !Shown("Tutorial/Container/Board") && !Shown("GameplayUI") &&
               tutorial().notificationText->text == tutorial().welcomeMessage;
    }
    // The fallback of -1 tells a key that was never written from a stored index of 0.
    int StoredProgress() { return engine().settings().GetInt("TUTORIAL_STEP_SAVE_KEY", -1); }
    // Also marks the device as used before; without the second key the check would take it for a
    // fresh one and set the progress back to 0.
    void StoreProgress(int index) {
        engine().settings().SetInt("TUTORIAL_STEP_SAVE_KEY", index);
        engine().settings().SetInt("FirstLoadGameKey", 1);
    }
};

TEST_F(TutorialTest, TheOverlayIsHiddenUntilTheModelHasLoaded) {
    OpenTutorial();
    EXPECT_FALSE(Shown("Tutorial/Container"));
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Joystick);
}

TEST_F(TutorialTest, AFreshDeviceStartsFromTheFirstStepWithTheWelcome) {
    // Progress without "FirstLoadGameKey" does not count: the check overwrites the 5 with 0.
    engine().settings().SetInt("TUTORIAL_STEP_SAVE_KEY", 5);
    OpenTutorial();
    ModelLoaded();
    EXPECT_TRUE(WelcomeShown());
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Waiting);
    EXPECT_EQ(StoredProgress(), 0);
    EXPECT_EQ(engine().settings().GetInt("FirstLoadGameKey"), 1);
}

TEST_F(TutorialTest, AStoredProgressResumesAtThatEntry) {
    StoreProgress(3);
    OpenTutorial();
    ModelLoaded();
    EXPECT_TRUE(WelcomeShown());
    tutorial().StartTutorial();
    // Entry 3, counted from zero, is Jump, while the animator's index counts from one and so reads
    // 4.
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Jump);
    EXPECT_EQ(tutorial().instructionText->text, tutorial().jumpMessage);
    EXPECT_TRUE(Shown("GameplayUI/Jump"));
    EXPECT_EQ(tutorial().animator->GetInteger("AniIndex"), 4);
}

TEST_F(TutorialTest, AFinishedOrSkippedTutorialShowsNoOverlay) {
    StoreProgress(static_cast<int>(kFullOrder.size()));
    OpenTutorial();
    ModelLoaded();
    EXPECT_FALSE(Shown("Tutorial/Container"));
    EXPECT_TRUE(Shown("GameplayUI"));
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Done);

    // The first-load key is still set from above, so this second round resumes at entry 0 as a
    // known device.
    engine().settings().SetInt("TUTORIAL_STEP_SAVE_KEY", 0);
    OpenTutorial();
    ModelLoaded();
    tutorial().StartTutorial();
    tutorial().Skip();
    EXPECT_EQ(StoredProgress(), static_cast<int>(kFullOrder.size()));
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Done);
    for (const char* button : {"Jump", "Fly", "Sprint", "Melee", "Fire"})
        EXPECT_TRUE(Shown(std::string("GameplayUI/") + button)) << button;
    // Skipping reveals the five buttons above but leaves this one hidden.
    EXPECT_FALSE(Shown("GameplayUI/FireMode"));
    // A completion that arrives after the skip must not start the walk again or lower the stored
    // index from 9.
    tutorial().OnCompleteJoystickTutorial();
    RunFrames(2);
    EXPECT_EQ(StoredProgress(), static_cast<int>(kFullOrder.size())) << "the skipped step is over";
    OpenTutorial();
    ModelLoaded();
    EXPECT_FALSE(Shown("Tutorial/Container"));
}

TEST_F(TutorialTest, ANegativeStoredProgressStartsFromTheFirstStep) {
    StoreProgress(-3);
    OpenTutorial();
    ModelLoaded();
    EXPECT_TRUE(WelcomeShown());
    tutorial().StartTutorial();
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Joystick);
    tutorial().OnCompleteJoystickTutorial();
    RunFrames(1);
    // The count goes on from 0 and not from the stored number: -3 + 1 would have given -2.
    EXPECT_EQ(StoredProgress(), 1);
}

TEST_F(TutorialTest, AResetStartsTheNextCheckFromTheFirstStep) {
    StoreProgress(static_cast<int>(kFullOrder.size()));
    OpenTutorial();
    ModelLoaded();
    tutorial().ResetTutorial();
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Done) << "nothing changes until the next check";
    // Raising the event again makes the same manager repeat its check, with no reload of the
    // scene.
    ModelLoaded();
    EXPECT_TRUE(WelcomeShown());
    tutorial().StartTutorial();
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Joystick);
}

TEST_F(TutorialTest, AJoystickUseBeforeItsStepCompletesItAtOnceButOtherEarlyUsesDoNot) {
    OpenTutorial();
    ModelLoaded();
    // Both uses come while the welcome still shows. The joystick's is remembered, so its step ends
    // as soon as it starts and the progress becomes 1; the dodge's is dropped, so DodgeR still
    // waits for a new one.
    tutorial().OnCompleteJoystickTutorial();
    tutorial().OnCompleteDodgeRTutorial();
    tutorial().StartTutorial();
    RunFrames(2);
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::DodgeR);
    EXPECT_EQ(StoredProgress(), 1);
    RunFrames(5);
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::DodgeR) << "the early dodge was cleared";
}

TEST_F(TutorialTest, WalkingEveryStepStoresTheProgressAndEndsWithTheFinishPopup) {
    OpenTutorial();
    ModelLoaded();
    tutorial().StartTutorial();
    struct Expected {
        Step step;
        void (TutorialManager::*complete)();
        const char* button;  // revealed by the step, or nullptr
    };
    // Listed in the order of kFullOrder, because the loop takes a row's position as both its
    // stored index and its animation number.
    const Expected steps[] = {
        {Step::Joystick, &TutorialManager::OnCompleteJoystickTutorial, nullptr},
        {Step::DodgeR, &TutorialManager::OnCompleteDodgeRTutorial, nullptr},
        {Step::DodgeL, &TutorialManager::OnCompleteDodgeLTutorial, nullptr},
        {Step::Jump, &TutorialManager::OnCompleteJumpTutorial, "Jump"},
        {Step::Fly, &TutorialManager::OnCompleteFlyTutorial, "Fly"},
        {Step::Sprint, &TutorialManager::OnCompleteSprintTutorial, "Sprint"},
        {Step::Melee, &TutorialManager::OnCompleteMeleeTutorial, "Melee"},
        {Step::FireBtn, &TutorialManager::OnCompleteFireBtnTutorial, "Fire"},
        {Step::FireMode, &TutorialManager::OnCompleteFireModeTutorial, "FireMode"},
    };
    // In round i the stored progress is i and the animation index i + 1: Melee, at i = 6, expects
    // 6 and 7. The progress is read before the step completes, so it counts finished steps only.
    for (int i = 0; i < 9; ++i) {
        const Expected& e = steps[i];
        SCOPED_TRACE(_Brisel::ToString(e.step));
        EXPECT_EQ(tutorial().CurrentTutorialStep(), e.step);
        EXPECT_EQ(tutorial().animator->GetInteger("AniIndex"), i + 1);
        EXPECT_TRUE(Shown("Tutorial/Container/Board"));
        EXPECT_TRUE(Shown("Tutorial/Container/Demo"));
        if (e.button) {
            EXPECT_TRUE(Shown(std::string("GameplayUI/") + e.button));
        }
        EXPECT_EQ(StoredProgress(), i);
        (tutorial().*e.complete)();
        RunFrames(1);
    }
    EXPECT_EQ(StoredProgress(), 9);
    // With no entry left the manager reports Waiting while the finish pop-up is up, and turns to
    // Done only in EndTutorial.
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Waiting);
    EXPECT_EQ(tutorial().notificationText->text, tutorial().finishMessage);
    EXPECT_TRUE(Shown("Tutorial/Container/Popup/Finish"));
    EXPECT_FALSE(Shown("Tutorial/Container/Popup/Start"));
    EXPECT_FALSE(Shown("Tutorial/Container/Board"));
    tutorial().EndTutorial();
    EXPECT_FALSE(Shown("Tutorial/Container"));
    EXPECT_TRUE(Shown("GameplayUI"));
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Done);
}

TEST_F(TutorialTest, TheStepTextsAreTheGamesOwn) {
    OpenTutorial();
    EXPECT_EQ(tutorial().DodgeLMessage,
              "Now double tap on the left side of the joystick to dodge in the left side.");
    EXPECT_EQ(
        tutorial().jumpMessage,
        "You can also make the dragon jump by pressing the jump button. Go ahead press the jump button. ");
    EXPECT_EQ(tutorial().welcomeMessage.substr(0, 28), "Welcome to tutorial! Here we");
    // The trailing space belongs to the text, so trimming the message would fail here.
    EXPECT_EQ(tutorial().firemodeMessage.back(), ' ');
}

TEST_F(TutorialTest, AWaitingStepLastsItsTimeAndADoneEntryStopsTheWalk) {
    OpenTutorial({Step::Waiting, Step::Jump, Step::Done, Step::Fly});
    ModelLoaded();
    tutorial().StartTutorial();
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Waiting);
    EXPECT_FALSE(Shown("Tutorial/Container/Board"));
    // The waiting step lasts between 0.5 and 1.1 s: after the first run it still holds, and 0.6 s
    // later the walk has moved on by itself.
    RunSeconds(0.5);
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Waiting);
    RunSeconds(0.6);
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Jump);
    tutorial().OnCompleteJumpTutorial();
    RunSeconds(1);
    // Waiting and Jump are finished, which makes 2, the index of the Done entry. That entry leaves
    // the Jump step and its board in place, so Fly is not reached.
    EXPECT_EQ(StoredProgress(), 2);
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Jump) << "the Done entry starts nothing";
    EXPECT_TRUE(Shown("Tutorial/Container/Board"));
}

TEST_F(TutorialTest, ADisabledTutorialNeverShows) {
    OpenTutorial();
    // Has to be set before the model loads, as that is when the manager decides. The first-load
    // key then stays unwritten.
    tutorial().enableTuroial = false;
    ModelLoaded();
    EXPECT_EQ(tutorial().CurrentTutorialStep(), Step::Done);
    EXPECT_FALSE(Shown("Tutorial/Container"));
    EXPECT_FALSE(engine().settings().HasKey("FirstLoadGameKey"));
}

TEST_F(TutorialTest, ANewerManagerReplacesTheOlderComponent) {
    OpenTutorial();
    // The reference turns false once its component is destroyed. No frame runs between adding the
    // newer manager and the check, so the older one must go at once.
    engine::Ref<TutorialManager> older = &tutorial();
    auto& newer = scene().CreateObject("Second").AddComponent<OrderedTutorial>();
    EXPECT_FALSE(older);
    EXPECT_EQ(TutorialManager::Instance(), &newer);
    EXPECT_NE(scene().Find("Tutorial"), nullptr) << "only the component goes";
}

}  // namespace
