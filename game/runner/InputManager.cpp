/*
 * Turns pointer drags and held keys into the touchX and touchY steering values. Each frame handles
 * the drag first and the keys second, because the key step relies on isPressed being current.
 * While the pointer is down the drag owns both values; otherwise the keys may set touchX.
 */
#include "game/runner/InputManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"

namespace _Vantor {

namespace {

// -1 for a held left key, +1 for a held right key, 0 for neither or both.
float KeySteering(const engine::Input& input) {
    const bool left = input.KeyHeld("Left") || input.KeyHeld("A");
    const bool right = input.KeyHeld("Right") || input.KeyHeld("D");
    // Both sides held give 1 - 1 = 0, so opposite keys cancel.
    return static_cast<float>(right) - static_cast<float>(left);
}

}  // namespace

void InputManager::CreationStep() {
    engine::Component::CreationStep();
    direction = Direction::None;
    s_Instance.Claim(*this);
}

void InputManager::FrameStep() {
    SteerByDrag();
    SteerByKeys();
}

void InputManager::SteerByDrag() {
    const engine::Input& input = engine::Engine::Current().input();
    const glm::vec3 pointer(input.pointerPosition(), 0.0f);
    if (input.pointerWentDown()) {
        // Starting from the pointer itself makes the first frame's drag zero, so a press alone
        // doesn't steer.
        prePos = pointer;
        isPressed = true;
    }
    if (input.pointerWentUp()) {
        isPressed = false;
        touchX = touchY = 0;
        return;
    }
    if (!isPressed) return;
    const glm::vec3 drag = pointer - prePos;
    if (glm::length(drag) == 0) {
        touchX = touchY = 0;
        return;
    }
    // With a sensitivity of 20, a 10 pixel drag gives 0.5 and a 50 pixel drag is cut to 1.
    touchX = std::clamp(drag.x / sensitivityX, -1.0f, 1.0f);
    touchY = std::clamp(drag.y / sensitivityY, -1.0f, 1.0f);
    prePos = pointer;
}

void InputManager::SteerByKeys() {
    if (isPressed) return;
    const float keys = KeySteering(engine::Engine::Current().input());
    if (keys != 0) {
        touchX = keys;
        steeredByKeys = true;
    } else if (steeredByKeys) {
        // Letting go of the keys stops the steering, as lifting a finger does.
        touchX = 0;
        // The flag makes this reset happen once per key release, and only for steering that the
        // keys set.
        steeredByKeys = false;
    }
}

const engine::reflect::Register<InputManager> InputManager::s_registration =
    engine::reflect::Register<InputManager>("_Vantor::InputManager")
        .Field("startPos", &InputManager::startPos)
        .Field("directionVec", &InputManager::directionVec)
        .Field("direction", &InputManager::direction)
        .Field("touchX", &InputManager::touchX)
        .Field("touchY", &InputManager::touchY)
        .Field("sensitivityX", &InputManager::sensitivityX)
        .Field("sensitivityY", &InputManager::sensitivityY);

}  // namespace _Vantor
