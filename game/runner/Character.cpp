/*
 * Each frame of a run, the steering values from InputManager become a target rotation, and the
 * craft turns part of the way towards it. The record type has no behaviour here beyond its
 * registered fields.
 */
#include "game/runner/Character.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/loop/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/runner/InputManager.h"
#include "game/runner/RunnerPlay.h"

namespace _Vantor {

void RotatePlayer::FrameStep() {
    const InputManager* input = InputManager::Instance();
    if (!RunnerPlaying() || !input) return;
    Tilt(input->touchX, input->touchY, engine::Time::Now().deltaTime());
}

void RotatePlayer::Tilt(float touchX, float touchY, float delta) {
    // The angles are absolute, so centred steering brings the craft level again. A touchX of 1
    // gives a roll of -60 degrees, a touchY of 0.5 a pitch of -20.
    const glm::quat target = engine::Transform::FromEuler({-40.0f * touchY, 0.0f, -60.0f * touchX});
    // Turns a share of the remaining angle: 20% in a frame of 0.02 s. The cap at 1 stops frames
    // longer than 0.1 s from swinging past the target.
    transform().SetRotation(glm::slerp(transform().rotation(), target, std::min(10.0f * delta, 1.0f)));
}

namespace {
const auto characterRegistration = engine::reflect::Register<Character>("_Vantor::Character")
                                       .Field("characterSequenceNumber", &Character::characterSequenceNumber)
                                       .Field("characterName", &Character::characterName)
                                       .Field("price", &Character::price)
                                       .Field("isFree", &Character::isFree)
                                       .Field("charColor", &Character::charColor);
const auto rotateRegistration = engine::reflect::Register<RotatePlayer>("_Vantor::RotatePlayer")
                                    .Field("forwardSpeed", &RotatePlayer::forwardSpeed)
                                    .Field("reverseSpeed", &RotatePlayer::reverseSpeed)
                                    .Field("turnRate", &RotatePlayer::turnRate);
}  // namespace

}  // namespace _Vantor
