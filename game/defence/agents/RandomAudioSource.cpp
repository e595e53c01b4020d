/*
 * Plays a weighted random clip through a SoundPlayer, either on enabling or on request. The
 * version without arguments finds the player on its own object and passes it to the other, which
 * does the checks and the playing.
 */
#include "game/defence/agents/RandomAudioSource.h"

#include "engine/base/Log.h"

namespace ActionGameFramework::Audio {

const engine::reflect::Register<RandomAudioSource> RandomAudioSource::s_registration =
    engine::reflect::Register<RandomAudioSource>("ActionGameFramework::Audio::RandomAudioSource")
        .Field("clips", &RandomAudioSource::clips)
        .Field("playOnEnabled", &RandomAudioSource::playOnEnabled)
        .Operation("PlayRandomClip",
                   static_cast<void (RandomAudioSource::*)()>(&RandomAudioSource::PlayRandomClip));

void RandomAudioSource::EnableStep() {
    engine::Component::EnableStep();
    FindSource();
    if (playOnEnabled) PlayRandomClip();
}

void RandomAudioSource::FindSource() {
    if (!m_Source) m_Source = sceneObject().GetComponent<engine::SoundPlayer>();
}

void RandomAudioSource::PlayRandomClip() {
    // Looked up again here because a call may come before EnableStep, or the player may have been
    // missing then.
    FindSource();
    PlayRandomClip(m_Source.get());
}

void RandomAudioSource::PlayRandomClip(engine::SoundPlayer* source) {
    if (!source) {
        engine::log::Error("[RANDOM AUDIO SOURCE] Missing audio source");
        return;
    }
    engine::AudioClip* clip = clips.WeightedSelection();
    if (!clip) {
        engine::log::Error("[RANDOM AUDIO SOURCE] Missing audio clips");
        return;
    }
    // The drawn clip replaces the one the player held, and stays set after playing.
    source->clip = clip;
    source->Play();
}

}  // namespace ActionGameFramework::Audio
