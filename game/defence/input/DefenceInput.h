#pragma once
// The player's hands on a defence level: turns the gestures of each frame into moves of the camera rig and
// the game UI's pointer operations.
//
// Normal: a tap on a placed tower selects it, a tap elsewhere ends the selection; Escape pauses.
// Building (a tower button was tapped): the ghost follows the mouse; a tap puts it on the tapped cell and
// buys the tower there when it fits and can be paid, a tap outside every placement area gives it up, a
// press on the ghost followed by a drag drags it; Escape gives it up.
// Building by drag (dragged off a tower button, or the ghost dragged): the ghost follows the pointer, and
// letting go buys the tower where it stands; over the UI or off every area it is given up, and over a spot
// that cannot be bought it stays there (red) in plain building.
// Paused or game over: nothing; the pause menu takes the back key.
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/hud/control/GameUI.h"
#include "game/defence/input/DefenceCameraRig.h"
#include "game/defence/input/DefenceGestures.h"

namespace TowerDefense::Input {

class DefenceInput : public engine::Component {
public:
    engine::Ref<DefenceCameraRig> cameraRig;
    // A press that travels no more than this many pixels before its release is a tap.
    float tapDistance = 12;
    // Distance factor of one wheel notch.
    float wheelZoomStep = 1.15f;

protected:
    void FirstActivation() override;
    void DestructionStep() override;
    void FrameStep() override;

private:
    static const engine::reflect::Register<DefenceInput> s_registration;
    using State = UI::HUD::GameUI::State;

    void OnStateChanged(State previous, State current);
    void Normal(UI::HUD::GameUI& ui, const GestureFrame& frame, const UI::HUD::PointerInfo& pointer);
    void Building(UI::HUD::GameUI& ui, const GestureFrame& frame, const UI::HUD::PointerInfo& pointer);
    void Dragging(UI::HUD::GameUI& ui, const GestureFrame& frame, const UI::HUD::PointerInfo& pointer);

    DefenceGestures m_Gestures;
    engine::Ref<UI::HUD::GameUI> m_ListenedUI;
    // The frame the game UI last changed state in: a back key that already changed it is spent.
    std::uint64_t m_StateChangedFrame = UINT64_MAX;
    bool m_PressedOnGhost = false;
};

}  // namespace TowerDefense::Input
