/*
 * Keeps the timing of a clip and its overlapping one-shots by arithmetic on game time, with no
 * per-frame update. Each play holds the time it sounded before the last resume and the moment of
 * that resume; queries add the time since, unless the player is paused. Pause banks the elapsed
 * time and UnPause restarts the count, so both must treat the clip and the one-shots alike. Each
 * started play also goes to a bounded history and to the event journal.
 */
#include "engine/audio/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/EventJournal.h"
#include "engine/loop/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {
const auto registration = reflect::Register<SoundPlayer>("engine::SoundPlayer")
                              .Field("clip", &SoundPlayer::clip)
                              .Field("loop", &SoundPlayer::loop)
                              .Field("mute", &SoundPlayer::mute)
                              .Field("playWhenEnabled", &SoundPlayer::playWhenEnabled)
                              .Field("volume", &SoundPlayer::volume)
                              .Operation("Play", &SoundPlayer::Play)
                              .Operation("Pause", &SoundPlayer::Pause)
                              .Operation("UnPause", &SoundPlayer::UnPause)
                              .Operation("Stop", &SoundPlayer::Stop)
                              .Operation("SetVolume", &SoundPlayer::SetVolume);
}  // namespace

double SoundPlayer::Now() {
    return Time::Now().time();
}

void SoundPlayer::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
}

float SoundPlayer::EffectiveVolume() const {
    return std::clamp(volume, 0.0f, 1.0f);
}

void SoundPlayer::EnableStep() {
    if (playWhenEnabled) Play();
}

void SoundPlayer::Play() {
    const AudioClip* current = clip.get();
    if (!current) return;
    UnPause();  // one-shots held by a pause go on with the new play
    m_playing = true;
    // Replaces the old timing as a whole, so a play already under way starts again from 0.
    m_clipPlay = {current->duration(), Now(), 0};
    Record(*current, EffectiveVolume(), false);
}

void SoundPlayer::PlayOneShot(const AudioClip* oneShotClip, float volumeScale) {
    if (!oneShotClip) return;
    // Ended one-shots are removed only here and in Stop, so the list may hold finished ones in
    // between; oneShotsPlaying therefore filters them.
    DropEndedOneShots();
    // A one-shot started while the player is paused waits with the rest.
    m_oneShots.push_back({oneShotClip->duration(), Now(), 0});
    // The scale has no upper limit: volume 0.5 with scale 3 is recorded as 1.5. A negative scale
    // counts as 0.
    Record(*oneShotClip, EffectiveVolume() * std::max(volumeScale, 0.0f), true);
}

void SoundPlayer::Pause() {
    // Pausing a silent player would hold the next one-shot forever.
    if (m_paused || (!isPlaying() && oneShotsPlaying() == 0)) return;
    const double now = Now();
    // Must run before m_paused is set, as the time since the resume still counts. A play begun at
    // 10 and paused at 11.5 banks 1.5; resumed at 20, it has sounded 2.5 at 21.
    m_clipPlay.soundedBefore = m_clipPlay.Sounded(now, false);
    for (Sounding& shot : m_oneShots)
        shot.soundedBefore = shot.Sounded(now, false);
    m_paused = true;
}

void SoundPlayer::UnPause() {
    if (!m_paused) return;
    const double now = Now();
    m_clipPlay.resumedAt = now;
    for (Sounding& shot : m_oneShots)
        shot.resumedAt = now;
    m_paused = false;
}

void SoundPlayer::Stop() {
    m_playing = false;
    m_paused = false;
    m_oneShots.clear();
}

bool SoundPlayer::isPlaying() const {
    // A loop is never over by time; it ends only through Stop, or when loop is switched off after
    // its length has passed.
    return m_playing && !m_paused && (loop || !m_clipPlay.Over(Now(), false));
}

float SoundPlayer::time() const {
    if (!m_playing) return 0;
    const double sounded = m_clipPlay.Sounded(Now(), m_paused);
    // A 2 s clip that has sounded for 5 s is 1 s into its third round. Zero length is kept away
    // from fmod, which would give NaN.
    if (loop) return m_clipPlay.length > 0 ? static_cast<float>(std::fmod(sounded, m_clipPlay.length)) : 0;
    return m_clipPlay.Over(Now(), m_paused) ? 0 : static_cast<float>(sounded);
}

std::size_t SoundPlayer::oneShotsPlaying() const {
    const double now = Now();
    return static_cast<std::size_t>(
        std::count_if(m_oneShots.begin(), m_oneShots.end(),
                      [&](const Sounding& shot) { return !shot.Over(now, m_paused); }));
}

void SoundPlayer::DropEndedOneShots() {
    const double now = Now();
    std::erase_if(m_oneShots, [&](const Sounding& shot) { return shot.Over(now, m_paused); });
}

void SoundPlayer::Record(const AudioClip& played, float volume, bool oneShot) {
    // Makes room first, so the history never exceeds kMaxRecords; m_playCount goes on counting
    // past it.
    if (m_played.size() == kMaxRecords) m_played.pop_front();
    m_played.push_back({played.name(), Now(), volume, oneShot, oneShot ? false : loop});
    ++m_playCount;
    events::Note("played", {played.name()});
}

}  // namespace engine
