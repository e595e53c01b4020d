/*
 * Turns one frame of raw input into a GestureFrame, keeping in members only what must outlast a
 * frame: where the press began, whether it travelled or was spoiled, and the last finger spread.
 * Read should run once per frame, because the spread is compared with the one from the previous
 * call.
 */
#include "game/defence/input/DefenceGestures.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"

namespace TowerDefense::Input {

namespace {
bool Lifted(const engine::Touch& touch) {
    return touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled;
}
}  // namespace

GestureFrame DefenceGestures::Read(const engine::Input& input) {
    GestureFrame frame;
    frame.pointer = input.pointerPosition();
    frame.moved = input.pointerDelta() != glm::vec2(0.0f);
    frame.cancel = input.backPressed();
    if (input.KeyWentDown(engine::Input::kWheelUpKey)) frame.zoom /= wheelStep;
    if (input.KeyWentDown(engine::Input::kWheelDownKey)) frame.zoom *= wheelStep;

    // Two fingers: their mean movement pans and the change of their spread zooms.
    const engine::Touch* first = nullptr;
    const engine::Touch* second = nullptr;
    for (const engine::Touch& touch : input.touches()) {
        if (Lifted(touch)) continue;
        (first ? second : first) = &touch;
        if (second) break;
    }
    if (second) {
        m_Spoiled = true;
        frame.pan = (first->delta + second->delta) * 0.5f;
        const float spread = glm::distance(first->position, second->position);
        // The first frame with two fingers only records their spread. Fingers moving from 100 to
        // 200 pixels apart then give 100 / 200 = 0.5, which zooms in.
        if (m_PinchDistance > 0 && spread > 0) frame.zoom *= m_PinchDistance / spread;
        m_PinchDistance = spread;
    } else {
        m_PinchDistance = 0;
    }

    if (input.KeyHeld(engine::Input::kRightButtonKey) && !input.KeyWentDown(engine::Input::kRightButtonKey)) {
        m_Spoiled = true;
        frame.pan += input.pointerDelta();
    }

    if (input.pointerWentDown()) {
        frame.pressed = true;
        m_PressedAt = frame.pointer;
        m_Travelled = false;
        // Runs after the pan and pinch steps, so a new press drops older spoiling but not a
        // gesture still under way.
        m_Spoiled = second != nullptr || input.KeyHeld(engine::Input::kRightButtonKey);
    }
    // The release frame is measured too, so a quick flick is no tap; returning to the start does
    // not undo the travel.
    if ((input.pointerHeld() || input.pointerWentUp()) && !m_Travelled &&
        glm::distance(frame.pointer, m_PressedAt) > tapDistance)
        m_Travelled = true;
    frame.dragging = input.pointerHeld() && m_Travelled && !m_Spoiled;
    if (input.pointerWentUp()) {
        frame.released = true;
        frame.tapped = !m_Travelled && !m_Spoiled;
    }
    return frame;
}

}  // namespace TowerDefense::Input
