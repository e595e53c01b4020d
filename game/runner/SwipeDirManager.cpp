/*
 * Turns the first touch's drag into a direction and a vector that the swipe followers read through
 * Instance(). Dir relies on seeing the touch's phases in order: Began stores the origin, Moved
 * measures from it, and Ended clears both results.
 */
#include "game/runner/SwipeDirManager.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"

namespace _Vantor {

void SwipeDirManager::CreationStep() {
    engine::Component::CreationStep();
    s_Instance.Claim(*this);
}

void SwipeDirManager::Dir() {
    const engine::Input& input = engine::Engine::Current().input();
    if (input.touchCount() == 0) return;
    const engine::Touch& touch = input.touches().front();
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            startPos = touch.position;
            break;
        case engine::TouchPhase::Moved: {
            const glm::vec2 drag = touch.position - startPos;
            const engine::Camera* camera = engine::Camera::Main();
            // Without a main camera the drag stays in screen units, so its numbers are then far
            // larger than viewport fractions.
            directionVec = camera ? glm::vec2(camera->ScreenToViewportPoint(glm::vec3(drag, 0.0f))) : drag;
            engine::log::Info("{}", directionVec.x);
            // Later tests overwrite earlier ones, so any vertical part decides: (0.3, 0.01) is
            // first Right and ends as Up. A zero vector keeps the previous direction.
            if (directionVec.x > 0) direction = Direction::Right;
            if (directionVec.x < 0) direction = Direction::Left;
            if (directionVec.y > 0) direction = Direction::Up;
            if (directionVec.y < 0) direction = Direction::Down;
            break;
        }
        case engine::TouchPhase::Ended:
            // A finished touch leaves None, not the initial Left.
            direction = Direction::None;
            directionVec = glm::vec2(0.0f);
            break;
        case engine::TouchPhase::Stationary:
        case engine::TouchPhase::Cancelled:
            break;
    }
}

const engine::reflect::Register<SwipeDirManager> SwipeDirManager::s_registration =
    engine::reflect::Register<SwipeDirManager>("_Vantor::SwipeDirManager")
        .Field("directionVec", &SwipeDirManager::directionVec)
        .Field("direction", &SwipeDirManager::direction);

}  // namespace _Vantor
