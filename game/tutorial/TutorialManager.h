#pragma once
// The first-run control tutorial: one control per step (joystick, dodges, jump, fly, sprint, melee, fire,
// fire mode), each with its instruction, a demonstration animation and the button it teaches, waiting until
// the scene reports that the player used that control. The progress is stored after every step, so a player
// who leaves in the middle comes back to the step in progress; the player can skip it all. It starts when
// the game-state manager announces that the player's model has loaded.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/loop/Sequence.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace engine {
class ClassState;
}

namespace _Brisel {

enum class TutorialStep : std::int32_t {
    Joystick = 0,
    DodgeR = 1,
    DodgeL = 2,
    Jump = 3,
    Fly = 4,
    Sprint = 5,
    Melee = 6,
    FireBtn = 7,
    FireMode = 8,
    Waiting = 9,
    Done = 10
};

class TutorialManager : public engine::Component {
public:
    static TutorialManager* Instance() { return s_Instance.get(); }

    const std::string& TutorialStepSaveKey() const { return _tutorialStepSaveKey; }
    TutorialStep CurrentTutorialStep() const { return _currenttutorialStep; }
    void SetCurrentTutorialStep(TutorialStep step) { _currenttutorialStep = step; }

    engine::Ref<engine::SceneObject> JumpBtn, FlyBtn, SprintBtn, MeleeBtn, FireBtn, FireModeBtn;
    // Root of the whole overlay.
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::SceneObject> notificationPopup;
    // The normal controls and displays, hidden while the tutorial runs.
    engine::Ref<engine::SceneObject> gameplayUI;
    engine::Ref<engine::SceneObject> instructionBoard;
    engine::Ref<engine::SceneObject> startTutorialBtn;
    engine::Ref<engine::SceneObject> finishTutorialBtn;
    engine::Ref<engine::Text> instructionText;
    engine::Ref<engine::Text> notificationText;
    // Its integer parameter "AniIndex" selects the demonstration.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> animationContainer;
    bool enableTuroial = true;
    // Seconds of game time a Waiting step lasts.
    float timeWaiting = 1;

    std::string welcomeMessage =
        "Welcome to tutorial! Here we will be guiding you into the gameplay and the functions of each and "
        "every "
        "button in this game. So Let's get started!!";
    std::string JoystickMessage =
        "This is a joystick. It will help you move the dragon. You can move the joystick with fingers in "
        "order "
        "to give movement to the dragon. It's actually simple. Move it horizontally and vertically to move "
        "the "
        "dragon in your desired direction. ";
    std::string DodgeRMessage =
        "Now you can also make your dragon to dodge in the left or right direction. Simply double tap on the "
        "right side of the joystick to dodge in the right side. Dodging can be very useful in avoiding enemy "
        "dragon's fireballs. ";
    std::string DodgeLMessage = "Now double tap on the left side of the joystick to dodge in the left side.";
    std::string jumpMessage =
        "You can also make the dragon jump by pressing the jump button. Go ahead press the jump button. ";
    std::string flyMessage =
        "Now it's time to fly. Press the fly button to make your dragon fly in the air. If you are in the "
        "air, "
        "you can go high by looking up and then moving forward through joystick. ";
    std::string sprintMessage =
        "You can also increase the speed of your dragon. Hold the sprint button while you are moving and "
        "your "
        "dragon's speed will increase. ";
    std::string meleeMessage =
        "Now it's time for some action. Press the melee button to do some melee fighting combos by your "
        "dragon. ";
    std::string fireBtnMessage =
        "After doing some melee combos, Now it's time to do some firing. Press the fire button throw some "
        "fireballs from the mouth of your dragon. Be careful using them decrease mana and if your mana gets "
        "empty, you can't throw more fireballs. You can upgrade your mana capacity in the upgrades section. ";
    std::string firemodeMessage =
        "This is the fire mode button. You can change the fire mode of your dragon to throwing fireballs or "
        "breathing fire. Fireballs cost less mana but are not very effective while fire breath is very "
        "effective at short distance but cost more mana. So use it wisely ";
    std::string finishMessage =
        "Awesome!! Now you are ready to go. Just remember that collect all the energy checkpoints and kill "
        "the "
        "enemy dragon in the upcoming levels. Of course the enemy dragon hasn't come yet but he will be "
        "present "
        "in the upcoming levels ";
    // Marks that the tutorial check has run once on this device.
    std::string FirstLoadGameKey = "FirstLoadGameKey";
    // Index into tutorialOrderList of the step to do next.
    int currentStepIndex = 0;
    bool isCompleteJoystick = false, isCompleteDodgeR = false, isCompleteDodgeL = false,
         isCompleteJump = false, isCompleteFly = false, isCompleteSprint = false, isCompleteMelee = false,
         isCompleteFireBtn = false, isCompleteFireMode = false;

    void StartTutorial();
    void EndTutorial();
    void Skip();
    void ResetTutorial();
    void EnableButtons(bool flag);
    void OnCompleteJoystickTutorial() { isCompleteJoystick = true; }
    void OnCompleteDodgeRTutorial() { isCompleteDodgeR = true; }
    void OnCompleteDodgeLTutorial() { isCompleteDodgeL = true; }
    void OnCompleteJumpTutorial() { isCompleteJump = true; }
    void OnCompleteFlyTutorial() { isCompleteFly = true; }
    void OnCompleteSprintTutorial() { isCompleteSprint = true; }
    void OnCompleteMeleeTutorial() { isCompleteMelee = true; }
    void OnCompleteFireBtnTutorial() { isCompleteFireBtn = true; }
    void OnCompleteFireModeTutorial() { isCompleteFireMode = true; }

protected:
    void CreationStep() override;
    void EnableStep() override;
    void DisableStep() override;
    void FirstActivation() override;
    void DestructionStep() override;

    // The steps in the order they are taught.
    std::vector<TutorialStep> tutorialOrderList;

private:
    void OnModelLoaded();
    engine::Sequence CheckAfterDelay();
    void Check();
    // Runs the steps from currentStepIndex on, storing the progress after each, then the finish pop-up.
    engine::Sequence RunSteps();
    engine::Sequence ControlStep(TutorialStep step);
    engine::Sequence WaitingStep();
    void Finish();
    void StoreProgress();
    void ClearFlagsFrom(int first);
    bool* FlagOf(TutorialStep step);
    int StepCount() const { return static_cast<int>(tutorialOrderList.size()); }

    std::string _tutorialStepSaveKey = "TUTORIAL_STEP_SAVE_KEY";
    TutorialStep _currenttutorialStep = TutorialStep::Joystick;

    static inline engine::Ref<TutorialManager> s_Instance;
    // Put back at the start values when a run begins and ends.
    static const engine::ClassState s_classState;
    static const engine::reflect::Register<TutorialManager> s_registration;
};

const char* ToString(TutorialStep step);

}  // namespace _Brisel
