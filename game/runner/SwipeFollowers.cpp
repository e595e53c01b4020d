/*
 * Applies the swipe manager's result to two kinds of object. The mover runs every frame and takes
 * its speed from the craft, while the tilter acts only when Rotate is called. Both read the
 * manager afresh on each step and treat a missing one as a zero vector.
 */
#include "game/runner/SwipeFollowers.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/loop/Time.h"
#include "game/runner/PlayerController.h"
#include "game/runner/SwipeDirManager.h"

namespace _Vantor {

void MoveBySwipeDirManager::CreationStep() {
    engine::Component::CreationStep();
    s_Instance.Claim(*this);
}

void MoveBySwipeDirManager::FrameStep() {
    // Without a craft there is no speed to follow, so the object stays where it is.
    if (const PlayerController* player = PlayerController::Instance()) Move(player->speed);
}

void MoveBySwipeDirManager::Move(float speed) {
    // The step scales both the forward motion and the sideways shift, so a zero vector leaves pure
    // forward motion whatever the direction says.
    const float step = speed * engine::Time::Now().deltaTime();
    glm::vec3 position = transform().position() + transform().forward() * step;
    const SwipeDirManager* swipes = SwipeDirManager::Instance();
    direction = swipes ? swipes->direction : Direction::None;
    const glm::vec2 v = swipes ? swipes->directionVec : glm::vec2(0.0f);
    switch (direction) {
        case Direction::Left:
            position.x += v.x * step;
            break;
        case Direction::Right:
            position.x -= v.x * step;
            break;
        case Direction::Up:
            position.y += v.y * step;
            break;
        case Direction::Down:
            position.y -= v.y * step;
            break;
        default:
            break;
    }
    transform().SetPosition(position);
}

void RotateBySwipeDirManager::CreationStep() {
    engine::Component::CreationStep();
    s_Instance.Claim(*this);
}

void RotateBySwipeDirManager::Rotate() {
    const SwipeDirManager* swipes = SwipeDirManager::Instance();
    const glm::vec2 v = swipes ? swipes->directionVec : glm::vec2(0.0f);
    // The tilt is proportional to the drag: a vector of (0.5, 0) gives a third angle of -30, and a
    // zero vector aims back at the level pose.
    const glm::quat target = engine::Transform::FromEuler({-30.0f * v.y, 0.0f, -60.0f * v.x});
    transform().SetRotation(
        glm::slerp(transform().rotation(), target, std::min(5.0f * engine::Time::Now().deltaTime(), 1.0f)));
}

const engine::reflect::Register<MoveBySwipeDirManager> MoveBySwipeDirManager::s_registration =
    engine::reflect::Register<MoveBySwipeDirManager>("_Vantor::MoveBySwipeDirManager")
        .Field("direction", &MoveBySwipeDirManager::direction);

namespace {
// Registering Rotate as an operation makes it callable by name.
const auto rotateRegistration =
    engine::reflect::Register<RotateBySwipeDirManager>("_Vantor::RotateBySwipeDirManager")
        .Operation("Rotate", &RotateBySwipeDirManager::Rotate);
}  // namespace

}  // namespace _Vantor
