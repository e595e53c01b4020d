/*
 * Three unrelated components: the replayer compares the application's clock with a stored due time
 * each frame, the animation component forwards a clip name to a cached player, and the rotator
 * adds a fixed step each frame.
 */
#include "game/menu/EffectWidgets.h"

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::UI {

void IntervalParticleSystemPlayer::ScheduleNextPlay() {
    // Counted from the current time, not from the missed due time: with interval 1, a play due at
    // 10.0 but made at 10.3 is followed by one due at 11.3. Late frames therefore shift the rhythm
    // instead of causing a burst.
    m_NextPlayTime = engine::Engine::Current().app().Now() +
                     std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(interval));
}

void IntervalParticleSystemPlayer::FirstActivation() {
    engine::Component::FirstActivation();
    ScheduleNextPlay();
}

void IntervalParticleSystemPlayer::FrameStep() {
    engine::ParticleEffect* effect = particleSystemToPlay.get();
    // While no effect is set the due time is not moved, so one assigned late may play on the next
    // frame.
    if (!effect || engine::Engine::Current().app().Now() < m_NextPlayTime) return;
    effect->Play();
    ScheduleNextPlay();
}

void PlayAnimation::FirstActivation() {
    engine::Component::FirstActivation();
    m_Animation = GetComponent<engine::AnimationPlayer>();
}

void PlayAnimation::Play(const std::string& animationName) {
    // A call that comes in the frame its object was switched on arrives before the first activation.
    if (!m_Animation) m_Animation = GetComponent<engine::AnimationPlayer>();
    if (engine::AnimationPlayer* player = m_Animation.get())
        player->Play(animationName);
    else
        engine::log::Error("[UI] '{}' has no animation player to play \"{}\"", sceneObject().path(),
                           animationName);
}

void Rotator::FrameStep() {
    // A step of 2 turns 120 degrees a second at 60 frames but 60 degrees at 30.
    transform().SetLocalEulerAngles(transform().localEulerAngles() + rotationSpeed);
}

namespace {
using IntervalPlayer = IntervalParticleSystemPlayer;
const auto intervalPlayer =
    engine::reflect::Register<IntervalPlayer>("TowerDefense::UI::IntervalParticleSystemPlayer")
        .Field("particleSystemToPlay", &IntervalPlayer::particleSystemToPlay)
        .Field("interval", &IntervalPlayer::interval);
const auto playAnimation = engine::reflect::Register<PlayAnimation>("TowerDefense::UI::PlayAnimation")
                               .Operation("Play", &PlayAnimation::Play);
const auto rotator = engine::reflect::Register<Rotator>("TowerDefense::UI::Rotator")
                         .Field("rotationSpeed", &Rotator::rotationSpeed);
}  // namespace

}  // namespace TowerDefense::UI
