#pragma once
// The dragon's flight and combat: a small controller of the game's own. Once it takes off it flies forward
// at its speed; the player turns it, climbs and dives, dodges to either side, jumps (a burst upwards),
// sprints (a burst of speed), strikes in melee, fires and switches the fire mode between fireballs and fire
// breath. Keyboard keys drive it, and so do on-screen touch controls: a joystick (turn and climb) and
// buttons bound to its operations. Each action raises its event list the moment it happens, so that scenes
// can bind them to the tutorial's steps.
//
// It moves its object by the transform; give the object a kinematic rigid body, a collider and the tag the
// level's checkpoints react to ("Player"), and it takes them by flying through them.
//
// Keys: W/S or Up/Down climb and dive, A/D or Left/Right turn, F takes off and lands, Space jumps,
// Left Shift sprints, Q and E dodge left and right, X strikes, C fires, V switches the fire mode.
#include <string>

#include "engine/event/EventList.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace platform {

class TouchJoystick;

enum class FireMode { Fireball, FireBreath };

class DragonController : public engine::Component {
public:
    // World units per second, forward while flying. [Limit: >= 0]
    float flySpeed = 12.0f;
    // Factor of the speed while a sprint lasts, and how long it lasts in seconds.
    float sprintFactor = 1.8f;
    float sprintSeconds = 2.0f;
    // Degrees per second of turning at full input.
    float turnSpeed = 90.0f;
    // World units per second up or down at full input.
    float climbSpeed = 6.0f;
    // Upward speed a jump starts with, world units per second; it fades over `jumpSeconds`.
    float jumpSpeed = 10.0f;
    float jumpSeconds = 0.6f;
    // Sideways distance of a dodge in world units, covered over `dodgeSeconds`.
    float dodgeDistance = 4.0f;
    float dodgeSeconds = 0.25f;
    // The dragon never goes below this height (the ground).
    float minHeight = 0.5f;
    bool startFlying = true;
    engine::Ref<TouchJoystick> joystick;

    engine::EventList<> onMove;  // the first frame the player steers after standing still
    engine::EventList<> onFly;   // taking off
    engine::EventList<> onJump;
    engine::EventList<> onSprint;
    engine::EventList<> onDodgeLeft;
    engine::EventList<> onDodgeRight;
    engine::EventList<> onMelee;
    engine::EventList<> onFire;
    engine::EventList<> onFireModeChanged;

    bool flying() const { return m_flying; }
    bool sprinting() const { return m_sprintLeft > 0; }
    FireMode fireMode() const { return m_fireMode; }
    int meleeStrikes() const { return m_meleeStrikes; }
    int shotsFired() const { return m_shotsFired; }
    // Forward speed now, world units per second.
    float speed() const;

    // Bindable operations (touch buttons, tutorial steps).
    void Fly();
    void Land();
    void ToggleFlight();
    void Jump();
    void Sprint();
    void DodgeLeft();
    void DodgeRight();
    void Melee();
    void Fire();
    void SwitchFireMode();
    // Fire in the given mode, switching to it first (the touch controls' fireball and breath buttons).
    void FireFireball();
    void BreatheFire();

protected:
    void CreationStep() override;
    void FrameStep() override;

private:
    void ReadKeys();
    void Steer(float delta);
    void Dodge(float side, engine::EventList<>& raised);
    void FireIn(FireMode mode);

    bool m_flying = false;
    bool m_steering = false;
    float m_sprintLeft = 0;
    float m_jumpLeft = 0;
    float m_dodgeLeft = 0;
    float m_dodgeSide = 0;
    FireMode m_fireMode = FireMode::Fireball;
    int m_meleeStrikes = 0;
    int m_shotsFired = 0;
};

}  // namespace platform
