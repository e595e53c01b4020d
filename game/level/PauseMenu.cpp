/*
 * Runs the pause panel as a state machine: Closed, Open, and a pending state for each way out of
 * the level. With a GameUI, Pause and Unpause only set its state and the panel follows through
 * OnGameUIStateChanged; without one they go through Toggle, and the panel stops and restarts time
 * itself. Opening, closing and disabling share m_TimeScaleBeforePause, which holds a value only
 * between StopTime and ResumeTime.
 */
#include "game/level/PauseMenu.h"

#include "engine/loop/Engine.h"
#include "game/data/GameManager.h"

namespace TowerDefense::UI {

namespace {
void SetShown(engine::Button* button, bool shown) {
    if (button) button->sceneObject().SetActive(shown);
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}

// The entry of the active scene in the story list, else in the hunting list.
const Core::Game::LevelItem* ListedLevel() {
    const auto* profile = TowerDefense::Game::GameManager::instance();
    if (!profile) return nullptr;
    if (const Core::Game::LevelItem* story = profile->GetLevelForCurrentScene()) return story;
    const Core::Game::LevelList* hunting = profile->levelList1.get();
    return hunting ? hunting->GetLevelByScene(engine::Engine::Current().scenes().activeName()) : nullptr;
}
}  // namespace

void PauseMenu::CreationStep() {
    engine::Component::CreationStep();
    SetPauseMenuCanvas(false);
    m_State = State::Closed;
}

void PauseMenu::FirstActivation() {
    engine::Component::FirstActivation();
    if (HUD::GameUI* ui = HUD::GameUI::instance()) {
        ui->stateChanged.Add(this, &PauseMenu::OnGameUIStateChanged);
        // Remembers the GameUI subscribed to, so that DestructionStep unsubscribes from that same
        // one and FrameStep knows who owns the back key.
        m_GameUI = ui;
    }
    SetPauseMenuCanvas(false);
    m_State = State::Closed;
}

void PauseMenu::DestructionStep() {
    if (HUD::GameUI* ui = m_GameUI.get()) ui->stateChanged.Remove(this, &PauseMenu::OnGameUIStateChanged);
    engine::Component::DestructionStep();
}

void PauseMenu::OnGameUIStateChanged(HUD::GameUI::State, HUD::GameUI::State newState) {
    // Recorded for every state change, opening or closing, so FrameStep can tell that this frame's
    // back key may already have been used by the game UI.
    m_MenuChangedFrame = engine::Engine::Current().time().frameCount();
    if (newState == HUD::GameUI::State::Paused)
        OpenPauseMenu();
    else
        ClosePauseMenu();
}

void PauseMenu::FrameStep() {
    engine::Engine& engine = engine::Engine::Current();
    // Keeps one press from acting twice. If back pauses the game UI in frame 120, the handler
    // stores 120 and this check skips the rest of that frame; otherwise the same press would
    // resume the game at once. The initial UINT64_MAX matches no real frame.
    if (m_MenuChangedFrame == engine.time().frameCount()) return;
    if (!engine.input().backPressed()) return;
    // With a game UI the back key only resumes here; opening the panel is left to the UI, so the
    // press is dropped in its other states.
    if (HUD::GameUI* ui = m_GameUI.get()) {
        if (ui->state() == HUD::GameUI::State::Paused) Unpause();
        return;
    }
    // The back key closes the panel from any of its states, a pending confirmation with it.
    if (m_State == State::Closed)
        OpenPauseMenu();
    else
        ClosePauseMenu();
}

void PauseMenu::DisableStep() {
    // Leaving the level from the panel (or the panel going away) must not leave the game frozen.
    ResumeTime();
    engine::Component::DisableStep();
}

void PauseMenu::StopTime() {
    engine::Time& time = engine::Engine::Current().time();
    // Saves the scale only if none is saved yet. With a scale of 2, a second opening would
    // otherwise read the 0 set by the first, and resuming would restore 0 and leave the game
    // frozen.
    if (!m_TimeScaleBeforePause) m_TimeScaleBeforePause = time.timeScale();
    time.SetTimeScale(0);
}

// Does nothing unless StopTime saved a scale, so closing or disabling a panel that did not stop
// time leaves the current scale alone. Clearing the saved value lets the next pause record a fresh
// one.
void PauseMenu::ResumeTime() {
    if (!m_TimeScaleBeforePause) return;
    engine::Engine::Current().time().SetTimeScale(*m_TimeScaleBeforePause);
    m_TimeScaleBeforePause.reset();
}

void PauseMenu::SetPauseMenuCanvas(bool enable) {
    if (engine::SceneObject* screen = PauseMenuScreen.get()) screen->SetActive(enable);
}

// Acts only on Closed and Open; while a confirmation is pending it changes nothing.
void PauseMenu::Toggle() {
    if (m_State == State::Closed)
        OpenPauseMenu();
    else if (m_State == State::Open)
        ClosePauseMenu();
}

// Setting the state is enough with a game UI: its stateChanged event brings the panel up. Calling
// OpenPauseMenu here as well would open it twice.
void PauseMenu::Pause() {
    if (HUD::GameUI* ui = HUD::GameUI::instance()) {
        ui->SetState(HUD::GameUI::State::Paused);
        return;
    }
    Toggle();
}

void PauseMenu::Unpause() {
    if (HUD::GameUI* ui = HUD::GameUI::instance()) {
        ui->SetState(HUD::GameUI::State::Normal);
        return;
    }
    Toggle();
}

void PauseMenu::OpenPauseMenu() {
    SetPauseMenuCanvas(true);
    // The game UI stops time itself, so the panel does so only when there is none.
    if (!HUD::GameUI::instanceExists()) StopTime();
    // The panel is open whether or not the scene is a listed level (the tutorial is not), so that RESUME
    // and the back key close it everywhere; only the title and description need the level.
    m_State = State::Open;
    const Core::Game::LevelItem* level = ListedLevel();
    if (!level) return;
    if (titleText) titleText->text = "CHAPTER " + level->name;
    if (descriptionText) descriptionText->text = level->description;
}

// Also undoes a pending confirmation: both confirm buttons are hidden, both ways out unlocked and
// the tint removed, so the next opening starts from plain Open whatever state this one ended in.
void PauseMenu::ClosePauseMenu() {
    SetPauseMenuCanvas(false);
    SetShown(levelSelectConfirmButton.get(), false);
    SetShown(restartConfirmButton.get(), false);
    SetInteractable(levelSelectButton.get(), true);
    SetInteractable(restartButton.get(), true);
    if (topPanel) topPanel->color = engine::Color::White();
    m_State = State::Closed;
    ResumeTime();
}

// Both ways out share this switch. From Open, pressing restart locks level selection, tints the
// top panel, shows the restart confirm button and moves to RestartPressed. Pressing restart again
// finds a state other than Open, so each of these steps is reversed and the state returns to Open.
void PauseMenu::WayOutPressed(State pending, engine::Button* confirm, engine::Button* other) {
    const bool confirming = m_State == State::Open;
    SetInteractable(other, !confirming);
    if (topPanel) topPanel->color = confirming ? topPanelDisabledColor : engine::Color::White();
    SetShown(confirm, confirming);
    m_State = confirming ? pending : State::Open;
}

void PauseMenu::LevelSelectPressed() {
    WayOutPressed(State::LevelSelectPressed, levelSelectConfirmButton.get(), restartButton.get());
}

void PauseMenu::RestartPressed() {
    WayOutPressed(State::RestartPressed, restartConfirmButton.get(), levelSelectButton.get());
}

namespace {
// Stands above the class registration on purpose: statics in one source file are initialised from
// top to bottom, so the state names are registered before the m_State field that uses them.
const auto& stateNames = engine::reflect::RegisterEnum<PauseMenu::State>(
    "TowerDefense::UI::PauseMenu::State", {{"Open", PauseMenu::State::Open},
                                           {"LevelSelectPressed", PauseMenu::State::LevelSelectPressed},
                                           {"RestartPressed", PauseMenu::State::RestartPressed},
                                           {"Closed", PauseMenu::State::Closed}});
}  // namespace

// A static member because m_State is protected, and its address is taken here with the class's own
// access.
const engine::reflect::Register<PauseMenu> PauseMenu::s_registration =
    engine::reflect::Register<PauseMenu>("TowerDefense::UI::PauseMenu")
        .Field("titleText", &PauseMenu::titleText)
        .Field("descriptionText", &PauseMenu::descriptionText)
        .Field("levelSelectConfirmButton", &PauseMenu::levelSelectConfirmButton)
        .Field("restartConfirmButton", &PauseMenu::restartConfirmButton)
        .Field("levelSelectButton", &PauseMenu::levelSelectButton)
        .Field("restartButton", &PauseMenu::restartButton)
        .Field("topPanel", &PauseMenu::topPanel)
        .Field("PauseMenuScreen", &PauseMenu::PauseMenuScreen)
        .Field("topPanelDisabledColor", &PauseMenu::topPanelDisabledColor)
        .Field("m_State", &PauseMenu::m_State)
        .Operation("Pause", &PauseMenu::Pause)
        .Operation("Unpause", &PauseMenu::Unpause)
        .Operation("LevelSelectPressed", &PauseMenu::LevelSelectPressed)
        .Operation("RestartPressed", &PauseMenu::RestartPressed)
        .Operation("OpenPauseMenu", &PauseMenu::OpenPauseMenu)
        .Operation("ClosePauseMenu", &PauseMenu::ClosePauseMenu);

}  // namespace TowerDefense::UI
