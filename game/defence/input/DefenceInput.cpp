/*
 * Each frame the step reads one GestureFrame, moves the camera rig with its pan and zoom, then
 * hands the frame to the handler of the UI's current state. The handlers keep no building state of
 * their own beyond whether the press began on the ghost; selection, ghost and purchase live in
 * GameUI. State changes come back through the stateChanged event, which stamps the frame so that
 * one back key press acts once.
 */
#include "game/defence/input/DefenceInput.h"

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"

namespace TowerDefense::Input {

using UI::HUD::GameUI;
using UI::HUD::PointerInfo;

const engine::reflect::Register<DefenceInput> DefenceInput::s_registration =
    engine::reflect::Register<DefenceInput>("TowerDefense::Input::DefenceInput")
        .Field("cameraRig", &DefenceInput::cameraRig)
        .Field("tapDistance", &DefenceInput::tapDistance)
        .Field("wheelZoomStep", &DefenceInput::wheelZoomStep);

namespace {
// A touch carries its finger id. The mouse counts as a button on its release frame as well, so
// taps and drops are still button pointers; otherwise it keeps the default kind.
PointerInfo PointerOf(const engine::Input& input) {
    PointerInfo pointer;
    pointer.currentPosition = input.pointerPosition();
    if (input.pointerId() != engine::Input::kMousePointerId) {
        pointer.kind = PointerInfo::Kind::Touch;
        pointer.id = input.pointerId();
    } else if (input.pointerHeld() || input.pointerWentUp()) {
        pointer.kind = PointerInfo::Kind::MouseButton;
    }
    return pointer;
}

std::uint64_t FrameNow() {
    return engine::Engine::Current().time().frameCount();
}
}  // namespace

void DefenceInput::FirstActivation() {
    if (GameUI* ui = GameUI::instance()) {
        ui->stateChanged.Add(this, &DefenceInput::OnStateChanged);
        // Remembered so that destruction unsubscribes from this same UI, even if instance()
        // returns another one by then.
        m_ListenedUI = ui;
    }
}

void DefenceInput::DestructionStep() {
    if (GameUI* ui = m_ListenedUI.get()) ui->stateChanged.Remove(this, &DefenceInput::OnStateChanged);
}

void DefenceInput::OnStateChanged(State previous, State current) {
    m_StateChangedFrame = FrameNow();
    // A tower picked on a touch screen shows its ghost in the middle of the view at once.
    if (previous == State::Normal && current == State::Building) {
        if (GameUI* ui = GameUI::instance()) ui->MoveGhostToCenter();
    }
}

void DefenceInput::FrameStep() {
    m_Gestures.tapDistance = tapDistance;
    m_Gestures.wheelStep = wheelZoomStep;
    const engine::Input& input = engine::Engine::Current().input();
    // Gestures are read before the pause check, so press, travel and pinch state stay current
    // while the game is paused.
    const GestureFrame frame = m_Gestures.Read(input);
    GameUI* ui = GameUI::instance();
    if (ui && (ui->state() == State::Paused || ui->state() == State::GameOver)) return;
    if (DefenceCameraRig* rig = cameraRig.get()) {
        rig->Pan(frame.pan);
        rig->Zoom(frame.zoom);
    }
    if (!ui) return;
    const PointerInfo pointer = PointerOf(input);
    switch (ui->state()) {
        case State::Normal:
            Normal(*ui, frame, pointer);
            break;
        case State::Building:
            Building(*ui, frame, pointer);
            break;
        case State::BuildingWithDrag:
            Dragging(*ui, frame, pointer);
            break;
        case State::Paused:
        case State::GameOver:
            break;
    }
}

void DefenceInput::Normal(GameUI& ui, const GestureFrame& frame, const PointerInfo& pointer) {
    // If the same back key press has just ended a pause or a placement, the state is already
    // Normal here; without the frame check it would pause at once.
    if (frame.cancel && m_StateChangedFrame != FrameNow()) {
        ui.Pause();
        return;
    }
    if (!frame.tapped || ui.WrapPointer(pointer).overUI) return;
    // A tap that picks no other tower ends the selection (a second tap on the same tower too).
    const auto* selectedBefore = ui.currentSelectedTower();
    ui.TrySelectTower(pointer);
    if (selectedBefore && ui.currentSelectedTower() == selectedBefore) ui.DeselectTower();
}

void DefenceInput::Building(GameUI& ui, const GestureFrame& frame, const PointerInfo& pointer) {
    if (frame.cancel) {
        ui.CancelGhostPlacement();
        return;
    }
    // Decided at the press, because by the time a drag is recognised the pointer has travelled
    // beyond the tap distance and may have left the ghost.
    if (frame.pressed) m_PressedOnGhost = ui.IsPointerOverGhost(pointer);
    if (frame.dragging && m_PressedOnGhost) {
        m_PressedOnGhost = false;
        ui.ChangeToDragMode();
        return;
    }
    // The mouse shows the ghost wherever it hovers; a finger places it with its tap.
    if (pointer.kind == PointerInfo::Kind::MouseCursor && frame.moved) ui.TryMoveGhost(pointer, true);
    if (!frame.tapped || ui.WrapPointer(pointer).overUI) return;
    if (!ui.PointsAtPlacementArea(pointer)) {
        ui.CancelGhostPlacement();
        return;
    }
    // The ghost goes to the tapped spot first, so that the placement check and the purchase
    // concern that spot and not the last one hovered.
    ui.TryMoveGhost(pointer, false);
    if (ui.ghostPlacementPossible()) ui.BuyTower();
}

void DefenceInput::Dragging(GameUI& ui, const GestureFrame& frame, const PointerInfo& pointer) {
    if (frame.cancel) {
        ui.CancelGhostPlacement();
        return;
    }
    if (!ui.currentGhost()) return;
    ui.TryMoveGhost(pointer, true);
    if (!frame.released) return;
    if (ui.WrapPointer(pointer).overUI || !ui.PointsAtPlacementArea(pointer)) {
        ui.CancelGhostPlacement();
        return;
    }
    if (ui.ghostPlacementPossible()) ui.BuyTower();
    // Still building here means the tower was not bought, so the ghost goes back to plain building
    // and waits for another try.
    if (ui.isBuilding()) ui.ReturnToBuildMode();
}

}  // namespace TowerDefense::Input
