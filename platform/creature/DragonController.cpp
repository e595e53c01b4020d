/*
 * Moves a dragon from keys and an optional touch joystick, and raises an event for each action.
 * Actions such as Jump, Sprint and the dodges only start a countdown and raise their event; Steer,
 * run every frame, turns the remaining times into movement. Keys and outside callers go through
 * the same methods, so both raise the same events. Melee and Fire only count and announce.
 */
#include "platform/creature/DragonController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/creature/TouchJoystick.h"

namespace platform {

namespace {
const auto& fireModes = engine::reflect::RegisterEnum<FireMode>(
    "FireMode", {{"Fireball", FireMode::Fireball}, {"FireBreath", FireMode::FireBreath}});
const auto registration = engine::reflect::Register<DragonController>("DragonController")
                              .Field("flySpeed", &DragonController::flySpeed)
                              .Field("sprintFactor", &DragonController::sprintFactor)
                              .Field("sprintSeconds", &DragonController::sprintSeconds)
                              .Field("turnSpeed", &DragonController::turnSpeed)
                              .Field("climbSpeed", &DragonController::climbSpeed)
                              .Field("jumpSpeed", &DragonController::jumpSpeed)
                              .Field("jumpSeconds", &DragonController::jumpSeconds)
                              .Field("dodgeDistance", &DragonController::dodgeDistance)
                              .Field("dodgeSeconds", &DragonController::dodgeSeconds)
                              .Field("minHeight", &DragonController::minHeight)
                              .Field("startFlying", &DragonController::startFlying)
                              .Field("joystick", &DragonController::joystick)
                              .Field("onMove", &DragonController::onMove)
                              .Field("onFly", &DragonController::onFly)
                              .Field("onJump", &DragonController::onJump)
                              .Field("onSprint", &DragonController::onSprint)
                              .Field("onDodgeLeft", &DragonController::onDodgeLeft)
                              .Field("onDodgeRight", &DragonController::onDodgeRight)
                              .Field("onMelee", &DragonController::onMelee)
                              .Field("onFire", &DragonController::onFire)
                              .Field("onFireModeChanged", &DragonController::onFireModeChanged)
                              .Operation("Fly", &DragonController::Fly)
                              .Operation("Land", &DragonController::Land)
                              .Operation("ToggleFlight", &DragonController::ToggleFlight)
                              .Operation("Jump", &DragonController::Jump)
                              .Operation("Sprint", &DragonController::Sprint)
                              .Operation("DodgeLeft", &DragonController::DodgeLeft)
                              .Operation("DodgeRight", &DragonController::DodgeRight)
                              .Operation("Melee", &DragonController::Melee)
                              .Operation("Fire", &DragonController::Fire)
                              .Operation("SwitchFireMode", &DragonController::SwitchFireMode)
                              .Operation("FireFireball", &DragonController::FireFireball)
                              .Operation("BreatheFire", &DragonController::BreatheFire);

// -1, 0 or 1 from a pair of keys (either of two names each).
float Axis(const engine::Input& input, const char* less, const char* lessAlt, const char* more,
           const char* moreAlt) {
    // Opposite keys cancel: with both held the result is 1 - 1 = 0. Holding both names of one
    // direction still gives 1.
    const bool down = input.KeyHeld(less) || input.KeyHeld(lessAlt);
    const bool up = input.KeyHeld(more) || input.KeyHeld(moreAlt);
    return static_cast<float>(up) - static_cast<float>(down);
}
}  // namespace

void DragonController::CreationStep() {
    // Sets the flag without calling Fly(), so a dragon that starts in the air does not raise
    // onFly.
    m_flying = startFlying;
}

float DragonController::speed() const {
    if (!m_flying) return 0;
    // A negative flySpeed counts as 0. With flySpeed 10 and sprintFactor 2, the result is 10, or
    // 20 while sprinting.
    return std::max(flySpeed, 0.0f) * (sprinting() ? sprintFactor : 1.0f);
}

void DragonController::Fly() {
    // Keeps onFly to one call per takeoff; a repeated Fly() does nothing.
    if (m_flying) return;
    m_flying = true;
    onFly.Invoke();
}

void DragonController::Land() {
    m_flying = false;
}

void DragonController::ToggleFlight() {
    m_flying ? Land() : Fly();
}

void DragonController::Jump() {
    // Restarts the full jump time even in the middle of a jump, and works whether or not the
    // dragon is flying.
    m_jumpLeft = jumpSeconds;
    onJump.Invoke();
}

void DragonController::Sprint() {
    m_sprintLeft = sprintSeconds;
    onSprint.Invoke();
}

// `side` is -1 for left and 1 for right. A new dodge replaces the one in progress, whose remaining
// distance is dropped.
void DragonController::Dodge(float side, engine::EventList<>& raised) {
    m_dodgeSide = side;
    m_dodgeLeft = dodgeSeconds;
    raised.Invoke();
}

void DragonController::DodgeLeft() {
    Dodge(-1.0f, onDodgeLeft);
}

void DragonController::DodgeRight() {
    Dodge(1.0f, onDodgeRight);
}

void DragonController::Melee() {
    ++m_meleeStrikes;
    onMelee.Invoke();
}

void DragonController::Fire() {
    ++m_shotsFired;
    onFire.Invoke();
}

void DragonController::SwitchFireMode() {
    m_fireMode = m_fireMode == FireMode::Fireball ? FireMode::FireBreath : FireMode::Fireball;
    onFireModeChanged.Invoke();
}

void DragonController::FireIn(FireMode mode) {
    // Switching comes first, so onFireModeChanged is raised before onFire. When the mode already
    // matches, only onFire is raised.
    if (m_fireMode != mode) SwitchFireMode();
    Fire();
}

void DragonController::FireFireball() {
    FireIn(FireMode::Fireball);
}

void DragonController::BreatheFire() {
    FireIn(FireMode::FireBreath);
}

void DragonController::ReadKeys() {
    const engine::Input& input = engine::Engine::Current().input();
    if (input.KeyWentDown("F")) ToggleFlight();
    if (input.KeyWentDown("Space")) Jump();
    if (input.KeyWentDown("Left Shift")) Sprint();
    if (input.KeyWentDown("Q")) DodgeLeft();
    if (input.KeyWentDown("E")) DodgeRight();
    if (input.KeyWentDown("X")) Melee();
    if (input.KeyWentDown("C")) Fire();
    if (input.KeyWentDown("V")) SwitchFireMode();
}

void DragonController::Steer(float delta) {
    const engine::Input& input = engine::Engine::Current().input();
    glm::vec2 steer{Axis(input, "A", "Left", "D", "Right"), Axis(input, "S", "Down", "W", "Up")};
    if (const TouchJoystick* stick = joystick.get(); stick && stick->held()) steer += stick->direction();
    // Limits each axis after adding keys and stick: D held with the stick at 0.6 gives 1.6, cut to
    // 1. The axes are limited separately, so a diagonal can still be (1, 1).
    steer = glm::clamp(steer, glm::vec2(-1.0f), glm::vec2(1.0f));
    const bool steering = steer != glm::vec2(0.0f);
    // Raised on the frame steering begins, not on every frame it lasts; it is raised again only
    // after the input has returned to zero.
    if (steering && !m_steering) onMove.Invoke();
    m_steering = steering;

    engine::Transform& placement = transform();
    if (steer.x != 0) {
        // turnSpeed is in degrees per second: at 90, full steer and a delta of 0.1, the turn is 9
        // degrees about the vertical axis.
        const glm::quat turn = glm::angleAxis(glm::radians(turnSpeed * steer.x * delta), glm::vec3(0, 1, 0));
        // Normalizing stops rounding errors from building up over many frames of turning.
        placement.SetRotation(glm::normalize(turn * placement.rotation()));
    }
    // Flat forward and right: climbing is straight up, whatever the dragon's pitch.
    glm::vec3 forward = placement.forward();
    forward.y = 0;
    // A dragon facing almost straight up or down has no usable flat direction, and normalizing a
    // zero vector would give invalid numbers, so +z is used instead.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    // The flat forward turned a quarter about the vertical axis: forward (0, 0, 1) gives right (1,
    // 0, 0).
    const glm::vec3 right{forward.z, 0, -forward.x};

    // Forward motion needs no steering input: a flying dragon keeps moving, while a landed one has
    // speed 0 but can still turn, climb, jump and dodge.
    glm::vec3 move = forward * speed() * delta;
    move.y += climbSpeed * steer.y * delta;
    if (m_jumpLeft > 0 && jumpSeconds > 0) {
        // The upward speed fades in a straight line from jumpSpeed to 0, so a jump rises about
        // half of jumpSpeed * jumpSeconds: 8 and 0.5 give roughly 2 units. Nothing in this step
        // pulls the dragon down afterwards.
        move.y += jumpSpeed * (m_jumpLeft / jumpSeconds) * delta;
        m_jumpLeft -= delta;
    }
    if (m_dodgeLeft > 0 && dodgeSeconds > 0) {
        // Cuts the last step to the time left, so the distance does not depend on frame rate: 6
        // units in 0.3 s with 0.2 s frames moves 4, then 2.
        const float step = std::min(delta, m_dodgeLeft);
        move += right * m_dodgeSide * (dodgeDistance / dodgeSeconds) * step;
        m_dodgeLeft -= delta;
    }
    m_sprintLeft = std::max(0.0f, m_sprintLeft - delta);
    glm::vec3 position = placement.position() + move;
    // Applied to the final position, so no mix of climbing and jumping ends below minHeight.
    position.y = std::max(position.y, minHeight);
    placement.SetPosition(position);
}

void DragonController::FrameStep() {
    // Keys are read first, so a jump, dodge or sprint begun this frame already affects this
    // frame's movement.
    ReadKeys();
    Steer(engine::Time::Now().deltaTime());
}

}  // namespace platform
