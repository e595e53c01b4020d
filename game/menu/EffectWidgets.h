#pragma once
// Small animated decorations of the menus and HUDs: a particle effect replayed at a fixed wall-clock
// interval (also while the game is paused), an animation played by name, and a constant spin.
#include <chrono>
#include <string>

#include <glm/vec3.hpp>

#include "engine/animation/AnimationPlayer.h"
#include "engine/object/Ref.h"
#include "engine/render/ParticleEffect.h"

namespace TowerDefense::UI {

class IntervalParticleSystemPlayer : public engine::Component {
public:
    engine::Ref<engine::ParticleEffect> particleSystemToPlay;
    // Seconds of real time between two plays.
    float interval = 1.0f;

protected:
    void FirstActivation() override;
    void FrameStep() override;

private:
    void ScheduleNextPlay();

    std::chrono::system_clock::time_point m_NextPlayTime{};
};

class PlayAnimation : public engine::Component {
public:
    // Plays the clip `animationName` of the animation player on this object.
    void Play(const std::string& animationName);

protected:
    void FirstActivation() override;

private:
    engine::Ref<engine::AnimationPlayer> m_Animation;
};

class Rotator : public engine::Component {
public:
    // Degrees added to the local Euler angles every frame, whatever the frame's length.
    glm::vec3 rotationSpeed{0.0f};

protected:
    void FrameStep() override;
};

}  // namespace TowerDefense::UI
