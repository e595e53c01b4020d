#pragma once
// A sound player: a component that plays its clip (once or looping) and one-shot clips that overlap it,
// with a volume, a mute switch, pause and stop. Plays run in scaled game time: a play ends once it has
// sounded for its clip's length, and a pause or a time scale of 0 holds it. Nothing reaches a device
// here; every play is recorded (clip name, game time, volume) for the front-end to mix and for tests and
// scripts to read.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class SoundPlayer : public Component {
public:
    // One play as it began.
    struct PlayRecord {
        std::string clip;
        double time = 0;   // scaled game time at which it began, seconds
        float volume = 1;  // the player's volume, times the scale of a one-shot
        bool oneShot = false;
        bool loop = false;  // always false for one-shots
    };
    // Plays kept in played(); older ones are dropped first.
    static constexpr std::size_t kMaxRecords = 256;

    // The clip that Play plays; may be absent.
    Ref<AudioClip> clip;
    // Play keeps repeating the clip until stopped.
    bool loop = false;
    // Silences the player; plays go on and keep their time.
    bool mute = false;
    // Play whenever the component becomes enabled on an active object.
    bool playWhenEnabled = false;

    // Loudness of every play. [Limit: 0..1] SetVolume clamps; a value outside set directly counts as clamped.
    float volume = 1;
    void SetVolume(float value);

    // Starts the clip from its beginning (restarting it if it sounds already). Without a clip: nothing.
    void Play();
    // Plays `oneShotClip` once over whatever sounds, at volume x `volumeScale` [Limit: >= 0]; Stop ends
    // it. An absent clip plays nothing.
    void PlayOneShot(const AudioClip* oneShotClip, float volumeScale = 1);
    // Holds every play where it is; UnPause lets them go on.
    void Pause();
    void UnPause();
    // Ends the clip and every one-shot.
    void Stop();

    // The clip is sounding: played, not stopped, paused or over.
    bool isPlaying() const;
    bool isPaused() const { return m_paused; }
    // Seconds the current play of the clip has sounded (within the clip for a loop); 0 when not playing.
    float time() const;
    // One-shots still sounding.
    std::size_t oneShotsPlaying() const;

    // The most recent plays, oldest first, and the number of plays ever made.
    const std::deque<PlayRecord>& played() const { return m_played; }
    std::size_t playCount() const { return m_playCount; }

protected:
    void EnableStep() override;

private:
    // A play's sounding time: what it sounded before the last resume plus the game time since.
    struct Sounding {
        // Frame times add up in steps that are not exact in binary (0.1 s ten times is not quite 1 s), so a
        // play within a microsecond of its length counts as over.
        static constexpr double kEndTolerance = 1e-6;

        float length = 0;
        double resumedAt = 0;
        double soundedBefore = 0;
        double Sounded(double now, bool paused) const {
            return soundedBefore + (paused ? 0 : now - resumedAt);
        }
        bool Over(double now, bool paused) const { return Sounded(now, paused) >= length - kEndTolerance; }
    };

    static double Now();
    void Record(const AudioClip& played, float volume, bool oneShot);
    void DropEndedOneShots();

    float EffectiveVolume() const;
    bool m_playing = false;
    bool m_paused = false;
    Sounding m_clipPlay;
    std::vector<Sounding> m_oneShots;
    std::deque<PlayRecord> m_played;
    std::size_t m_playCount = 0;
};

}  // namespace engine
