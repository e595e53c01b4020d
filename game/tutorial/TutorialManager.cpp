/*
 * Walks a new player through the controls one step at a time and remembers how far they got. When
 * the model has loaded, Check reads the stored progress and shows either the welcome popup or
 * normal play; StartTutorial then starts RunSteps, which takes steps from tutorialOrderList in
 * turn. A control step shows its message and waits for its completion flag, while a Waiting step
 * is a timed pause. currentStepIndex is stored after each finished step, so an interrupted
 * tutorial resumes at the step it was in. Finish shows the closing popup, and EndTutorial returns
 * to play.
 */
#include "game/tutorial/TutorialManager.h"

#include <array>

#include "engine/loop/ClassState.h"
#include "engine/loop/Engine.h"
#include "game/level/GameManager.h"

namespace _Brisel {

const engine::ClassState TutorialManager::s_classState("_Brisel::TutorialManager",
                                                       [] { s_Instance.reset(); });

namespace {
using Manager = TutorialManager;
using Button = engine::Ref<engine::SceneObject> Manager::*;

// What each control step shows, in the order of TutorialStep.
struct ControlStepLook {
    std::string Manager::*message;
    Button button;  // nullptr: the step reveals no button
};
// The position in the table is the step's enum value: Jump is entry 3, for instance, and
// ControlStep indexes with it directly. A new control step needs its entry here, a flag in FlagOf
// and the same position in the enum.
constexpr std::array<ControlStepLook, 9> kControlSteps{{
    {&Manager::JoystickMessage, nullptr},
    {&Manager::DodgeRMessage, nullptr},
    {&Manager::DodgeLMessage, nullptr},
    {&Manager::jumpMessage, &Manager::JumpBtn},
    {&Manager::flyMessage, &Manager::FlyBtn},
    {&Manager::sprintMessage, &Manager::SprintBtn},
    {&Manager::meleeMessage, &Manager::MeleeBtn},
    {&Manager::fireBtnMessage, &Manager::FireBtn},
    {&Manager::firemodeMessage, &Manager::FireModeBtn},
}};
constexpr int kControlStepCount = static_cast<int>(kControlSteps.size());

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

engine::SettingsStore& Settings() {
    return engine::Engine::Current().settings();
}
}  // namespace

// RunSteps also uses this as the test for a control step, since Waiting, Done and unknown values
// give nullptr.
bool* TutorialManager::FlagOf(TutorialStep step) {
    switch (step) {
        case TutorialStep::Joystick:
            return &isCompleteJoystick;
        case TutorialStep::DodgeR:
            return &isCompleteDodgeR;
        case TutorialStep::DodgeL:
            return &isCompleteDodgeL;
        case TutorialStep::Jump:
            return &isCompleteJump;
        case TutorialStep::Fly:
            return &isCompleteFly;
        case TutorialStep::Sprint:
            return &isCompleteSprint;
        case TutorialStep::Melee:
            return &isCompleteMelee;
        case TutorialStep::FireBtn:
            return &isCompleteFireBtn;
        case TutorialStep::FireMode:
            return &isCompleteFireMode;
        default:
            return nullptr;
    }
}

// Flags before `first` keep their values. The result of FlagOf is used unchecked, so each value
// from 0 to 8 must have a flag there.
void TutorialManager::ClearFlagsFrom(int first) {
    for (int i = first; i < kControlStepCount; ++i)
        *FlagOf(static_cast<TutorialStep>(i)) = false;
}

// The newest manager wins: an older one is destroyed on the spot before this one takes its place.
void TutorialManager::CreationStep() {
    engine::Component::CreationStep();
    if (TutorialManager* older = s_Instance.get(); older && older != this) engine::DestroyNow(*older);
    s_Instance = this;
}

void TutorialManager::DestructionStep() {
    engine::Component::DestructionStep();
    // A manager that has been replaced must not clear the place its successor now holds.
    if (s_Instance.identity() == this) s_Instance.reset();
}

void TutorialManager::EnableStep() {
    engine::Component::EnableStep();
    _Vantor::GameManager::CompleteLoadingModel.Add(this, &TutorialManager::OnModelLoaded);
}

void TutorialManager::DisableStep() {
    engine::Component::DisableStep();
    _Vantor::GameManager::CompleteLoadingModel.Remove(this, &TutorialManager::OnModelLoaded);
}

// Keeps the tutorial out of sight until Check has decided whether it is needed.
void TutorialManager::FirstActivation() {
    engine::Component::FirstActivation();
    SetShown(container, false);
}

void TutorialManager::OnModelLoaded() {
    StartSequence(CheckAfterDelay());
}

engine::Sequence TutorialManager::CheckAfterDelay() {
    co_await engine::WaitSeconds(0.05);
    Check();
}

// The stored number is the position of the next step to take, so a value of StepCount() means the
// whole list is done.
void TutorialManager::StoreProgress() {
    Settings().SetInt(_tutorialStepSaveKey, currentStepIndex);
}

// Ends in one of three ways: disabled, it marks the tutorial Done and leaves the objects alone;
// with steps left, it shows the welcome popup and hides the gameplay interface; otherwise it hides
// the tutorial and shows that interface.
void TutorialManager::Check() {
    if (!enableTuroial) {
        _currenttutorialStep = TutorialStep::Done;
        return;
    }
    currentStepIndex = Settings().GetInt(_tutorialStepSaveKey, 0);
    // Without the first-load mark any stored progress is thrown away: a stored 4 becomes 0. The
    // mark is then set to 1, so this happens once for a settings store, and later loads keep the
    // progress.
    if (Settings().GetInt(FirstLoadGameKey, 0) == 0) {
        currentStepIndex = 0;
        StoreProgress();
        Settings().SetInt(FirstLoadGameKey, 1);
    }
    if (currentStepIndex < StepCount()) {
        _currenttutorialStep = TutorialStep::Waiting;
        SetShown(gameplayUI, false);
        SetShown(container, true);
        SetShown(notificationPopup, true);
        SetShown(startTutorialBtn, true);
        SetShown(finishTutorialBtn, false);
        SetShown(instructionBoard, false);
        if (notificationText) notificationText->text = welcomeMessage;
        SetShown(animationContainer, false);
        return;
    }
    SetShown(container, false);
    SetShown(gameplayUI, true);
    _currenttutorialStep = TutorialStep::Done;
}

// Relies on Check having loaded currentStepIndex; it does not read the store itself.
void TutorialManager::StartTutorial() {
    SetShown(notificationPopup, false);
    SetShown(instructionBoard, true);
    // A second press of the start button starts over at the stored step rather than running two walks.
    StopAllSequences();
    StartSequence(RunSteps());
}

engine::Sequence TutorialManager::RunSteps() {
    // A negative stored progress (a hand-edited settings file) starts from the first step.
    if (currentStepIndex < 0) currentStepIndex = 0;
    while (currentStepIndex < StepCount()) {
        // Progress counts positions in the list, not enum values, so the list may repeat or
        // reorder steps, but changing it gives a stored position a different meaning.
        const TutorialStep step = tutorialOrderList[static_cast<std::size_t>(currentStepIndex)];
        if (step == TutorialStep::Waiting)
            co_await WaitingStep();
        else if (FlagOf(step))
            co_await ControlStep(step);
        else
            co_return;  // Done, or a value outside the steps: the tutorial rests here
        // Reached only when the step has finished. Stopping during position 2 leaves 2 stored, and
        // the next start repeats that step.
        ++currentStepIndex;
        StoreProgress();
    }
    Finish();
}

// Clears old flags, sets up the message, button and animation, then sleeps until the step's flag
// turns true. For Jump, index 3, flags 3 to 8 are cleared; for Joystick, flags 1 to 8 are.
engine::Sequence TutorialManager::ControlStep(TutorialStep step) {
    const int index = static_cast<int>(step);
    // The joystick keeps its own flag, so a joystick use reported before the step completes it at once.
    ClearFlagsFrom(step == TutorialStep::Joystick ? index + 1 : index);
    _currenttutorialStep = step;
    const ControlStepLook& look = kControlSteps[static_cast<std::size_t>(index)];
    if (instructionText) instructionText->text = this->*look.message;
    SetShown(instructionBoard, true);
    SetShown(animationContainer, true);
    if (look.button) SetShown(this->*look.button, true);
    // Counts from 1, the way StepPointer reads it, which leaves 0 for no control.
    if (animator) animator->SetInteger("AniIndex", index + 1);
    // The wait reads the flag through a pointer into this manager, so it must not outlive the
    // manager.
    bool* flag = FlagOf(step);
    co_await engine::WaitUntil([flag] { return *flag; });
}

// Clears the joystick flag too, so a joystick use reported before the pause does not complete a
// later joystick step.
engine::Sequence TutorialManager::WaitingStep() {
    ClearFlagsFrom(0);
    _currenttutorialStep = TutorialStep::Waiting;
    SetShown(instructionBoard, false);
    SetShown(animationContainer, false);
    co_await engine::WaitSeconds(timeWaiting);
}

// The state stays Waiting while the closing popup is up; EndTutorial makes it Done. RunSteps has
// already stored the full count, so a Check after this point finds no steps left.
void TutorialManager::Finish() {
    SetShown(notificationPopup, true);
    if (notificationText) notificationText->text = finishMessage;
    SetShown(startTutorialBtn, false);
    SetShown(finishTutorialBtn, true);
    SetShown(instructionBoard, false);
    _currenttutorialStep = TutorialStep::Waiting;
    ClearFlagsFrom(0);
    SetShown(animationContainer, false);
}

void TutorialManager::EndTutorial() {
    SetShown(container, false);
    SetShown(gameplayUI, true);
    _currenttutorialStep = TutorialStep::Done;
}

void TutorialManager::Skip() {
    // The step in progress ends too: a control used after skipping must not move the stored progress on.
    StopAllSequences();
    SetShown(gameplayUI, true);
    SetShown(container, false);
    // A full count makes the next Check take its finished branch, so a skipped tutorial is not
    // offered again unless the progress is reset.
    currentStepIndex = StepCount();
    StoreProgress();
    _currenttutorialStep = TutorialStep::Done;
    // ControlStep shows these buttons one by one, so skipping has to show those whose steps never
    // came.
    for (Button button :
         {&Manager::JumpBtn, &Manager::FlyBtn, &Manager::FireBtn, &Manager::MeleeBtn, &Manager::SprintBtn})
        SetShown(this->*button, true);
}

void TutorialManager::EnableButtons(bool flag) {
    for (Button button : {&Manager::JumpBtn, &Manager::FlyBtn, &Manager::MeleeBtn, &Manager::SprintBtn,
                          &Manager::FireModeBtn, &Manager::FireBtn})
        SetShown(this->*button, flag);
}

// Changes only the store. currentStepIndex keeps its value until the next Check reads the 0 back.
void TutorialManager::ResetTutorial() {
    Settings().SetInt(_tutorialStepSaveKey, 0);
}

namespace {
// ToString looks names up in this table, so a step added to the enum needs its pair here or it
// reads as "?".
const auto& stepNames = engine::reflect::RegisterEnum<TutorialStep>("_Brisel::TutorialStep",
                                                                    {{"Joystick", TutorialStep::Joystick},
                                                                     {"DodgeR", TutorialStep::DodgeR},
                                                                     {"DodgeL", TutorialStep::DodgeL},
                                                                     {"Jump", TutorialStep::Jump},
                                                                     {"Fly", TutorialStep::Fly},
                                                                     {"Sprint", TutorialStep::Sprint},
                                                                     {"Melee", TutorialStep::Melee},
                                                                     {"FireBtn", TutorialStep::FireBtn},
                                                                     {"FireMode", TutorialStep::FireMode},
                                                                     {"Waiting", TutorialStep::Waiting},
                                                                     {"Done", TutorialStep::Done}});
}  // namespace

const char* ToString(TutorialStep step) {
    const auto* name = stepNames.NameOf(static_cast<std::int64_t>(step));
    return name ? name->c_str() : "?";
}

// The two settings keys are registered fields like the rest, so another value for either makes the
// manager read and write a different entry of the settings store.
const engine::reflect::Register<Manager> Manager::s_registration =
    engine::reflect::Register<Manager>("_Brisel::TutorialManager")
        .Field("_tutorialStepSaveKey", &Manager::_tutorialStepSaveKey)
        .Field("_currenttutorialStep", &Manager::_currenttutorialStep)
        .Field("JumpBtn", &Manager::JumpBtn)
        .Field("FlyBtn", &Manager::FlyBtn)
        .Field("SprintBtn", &Manager::SprintBtn)
        .Field("MeleeBtn", &Manager::MeleeBtn)
        .Field("FireBtn", &Manager::FireBtn)
        .Field("FireModeBtn", &Manager::FireModeBtn)
        .Field("container", &Manager::container)
        .Field("notificationPopup", &Manager::notificationPopup)
        .Field("gameplayUI", &Manager::gameplayUI)
        .Field("instructionBoard", &Manager::instructionBoard)
        .Field("startTutorialBtn", &Manager::startTutorialBtn)
        .Field("finishTutorialBtn", &Manager::finishTutorialBtn)
        .Field("instructionText", &Manager::instructionText)
        .Field("notificationText", &Manager::notificationText)
        .Field("animator", &Manager::animator)
        .Field("animationContainer", &Manager::animationContainer)
        .Field("enableTuroial", &Manager::enableTuroial)
        .Field("timeWaiting", &Manager::timeWaiting)
        .Field("welcomeMessage", &Manager::welcomeMessage)
        .Field("JoystickMessage", &Manager::JoystickMessage)
        .Field("DodgeRMessage", &Manager::DodgeRMessage)
        .Field("DodgeLMessage", &Manager::DodgeLMessage)
        .Field("jumpMessage", &Manager::jumpMessage)
        .Field("flyMessage", &Manager::flyMessage)
        .Field("sprintMessage", &Manager::sprintMessage)
        .Field("meleeMessage", &Manager::meleeMessage)
        .Field("fireBtnMessage", &Manager::fireBtnMessage)
        .Field("firemodeMessage", &Manager::firemodeMessage)
        .Field("finishMessage", &Manager::finishMessage)
        .Field("FirstLoadGameKey", &Manager::FirstLoadGameKey)
        .Field("tutorialOrderList", &Manager::tutorialOrderList)
        .Field("currentStepIndex", &Manager::currentStepIndex)
        .Field("isCompleteJoystick", &Manager::isCompleteJoystick)
        .Field("isCompleteDodgeR", &Manager::isCompleteDodgeR)
        .Field("isCompleteDodgeL", &Manager::isCompleteDodgeL)
        .Field("isCompleteJump", &Manager::isCompleteJump)
        .Field("isCompleteFly", &Manager::isCompleteFly)
        .Field("isCompleteSprint", &Manager::isCompleteSprint)
        .Field("isCompleteMelee", &Manager::isCompleteMelee)
        .Field("isCompleteFireBtn", &Manager::isCompleteFireBtn)
        .Field("isCompleteFireMode", &Manager::isCompleteFireMode)
        .Operation("StartTutorial", &Manager::StartTutorial)
        .Operation("EndTutorial", &Manager::EndTutorial)
        .Operation("Skip", &Manager::Skip)
        .Operation("ResetTutorial", &Manager::ResetTutorial)
        .Operation("EnableButtons", &Manager::EnableButtons)
        .Operation("OnCompleteJoystickTutorial", &Manager::OnCompleteJoystickTutorial)
        .Operation("OnCompleteDodgeRTutorial", &Manager::OnCompleteDodgeRTutorial)
        .Operation("OnCompleteDodgeLTutorial", &Manager::OnCompleteDodgeLTutorial)
        .Operation("OnCompleteJumpTutorial", &Manager::OnCompleteJumpTutorial)
        .Operation("OnCompleteFlyTutorial", &Manager::OnCompleteFlyTutorial)
        .Operation("OnCompleteSprintTutorial", &Manager::OnCompleteSprintTutorial)
        .Operation("OnCompleteMeleeTutorial", &Manager::OnCompleteMeleeTutorial)
        .Operation("OnCompleteFireBtnTutorial", &Manager::OnCompleteFireBtnTutorial)
        .Operation("OnCompleteFireModeTutorial", &Manager::OnCompleteFireModeTutorial);

}  // namespace _Brisel
