#pragma once
// The in-level pause panel: shows "CHAPTER " and the level's name with its description, and guards the two
// ways out of the level (back to level selection, restart) behind a confirmation button each: a first
// press asks for confirmation and locks the other way out, a second press withdraws it. Without a game UI
// in the scene the panel opens and closes by itself, and while it is open the game's time stands (time
// scale 0: the level clock, the dragon and every timed sequence wait); the back key opens and closes it.
// In a defence level the game UI owns pausing: the panel asks it to pause or resume, opens and closes as its
// state changes, and the back key resumes a paused game (the defence input pauses with it).
#include <cstdint>
#include <optional>

#include "game/defence/hud/control/GameUI.h"

#include "engine/base/Color.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TowerDefense::UI {

class PauseMenu : public engine::Component {
public:
    enum class State : std::int32_t { Open = 0, LevelSelectPressed = 1, RestartPressed = 2, Closed = 3 };

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    // Shown only while their own way out waits for confirmation.
    engine::Ref<engine::Button> levelSelectConfirmButton;
    engine::Ref<engine::Button> restartConfirmButton;
    engine::Ref<engine::Button> levelSelectButton;
    engine::Ref<engine::Button> restartButton;
    // Tinted while a confirmation is pending.
    engine::Ref<engine::Image> topPanel;
    engine::Ref<engine::SceneObject> PauseMenuScreen;
    engine::Color topPanelDisabledColor = engine::Color::White();

    void Pause();
    void Unpause();
    void LevelSelectPressed();
    void RestartPressed();
    // Shows the panel and stops the game's time; with a level entry for the scene it fills the title and
    // description.
    void OpenPauseMenu();
    // Hides the panel and lets the game's time run again.
    void ClosePauseMenu();

    State state() const { return m_State; }

protected:
    void CreationStep() override;
    void FirstActivation() override;
    void FrameStep() override;
    void DisableStep() override;
    void DestructionStep() override;
    void SetPauseMenuCanvas(bool enable);
    void OnGameUIStateChanged(HUD::GameUI::State oldState, HUD::GameUI::State newState);

    State m_State = State::Closed;

private:
    void Toggle();
    void StopTime();
    void ResumeTime();
    // A first press of a way out waits for `confirm` and locks `other`; a second one withdraws it.
    void WayOutPressed(State pending, engine::Button* confirm, engine::Button* other);

    // The time scale before the panel stopped time; empty while time runs (and always with a game UI, which
    // stops time itself).
    std::optional<float> m_TimeScaleBeforePause;
    // The frame in which the game UI last opened or closed the panel: its back key is spent.
    std::uint64_t m_MenuChangedFrame = UINT64_MAX;
    engine::Ref<HUD::GameUI> m_GameUI;

    static const engine::reflect::Register<PauseMenu> s_registration;
};

}  // namespace TowerDefense::UI
