#pragma once
// The one place the menus, economy screens and the runner play their short effects through, and the
// keeper of the player's two switches, music on/off and effects on/off, in the settings store. The
// switches only mute the manager's own sound players; the profile's volumes drive the mixer. It survives
// scene changes; the first manager created wins and later copies remove themselves.
#include <cstdint>

#include "engine/audio/SoundPlayer.h"
#include "engine/event/Event.h"
#include "engine/loop/Sequence.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/core/Sound.h"

namespace engine {
class ClassState;
}

namespace _Vantor {

class SoundManager : public engine::Component {
public:
    enum class PlayingState : std::int32_t { Playing = 0, Paused = 1, Stopped = 2 };

    static SoundManager* Instance() { return s_Instance.get(); }
    // Raised with the new value when a stored switch actually changes.
    static inline engine::Event<bool> MusicStatusChanged;
    static inline engine::Event<bool> SoundStatusChanged;

    static constexpr const char* MUSIC_PREF_KEY = "MusicPreference";
    static constexpr int MUSIC_ON = 1;
    static constexpr int MUSIC_OFF = 0;
    static constexpr const char* SOUND_PREF_KEY = "SoundPreference";
    static constexpr int SOUND_ON = 1;
    static constexpr int SOUND_OFF = 0;
    static constexpr const char* MUTE_PREF_KEY = "MutePreference";
    static constexpr int MUTED = 1;
    static constexpr int UN_MUTED = 0;

    // Upper bound of the plays of one clip sounding at once.
    int maxSimultaneousSounds = 7;
    Sound background;
    Sound button;
    Sound lockedButtonSound;
    Sound backButtonSound;
    Sound rewardSound;
    Sound CheckPointSound;
    Sound coin;
    Sound gameOver;
    Sound tick;
    Sound rewarded;
    Sound unlock;
    engine::Ref<engine::SoundPlayer> bgmSource;
    engine::Ref<engine::SoundPlayer> sfxSource;
    // Optional: effects marked special play here when it is set.
    engine::Ref<engine::SoundPlayer> specialSfxSource;
    PlayingState musicState = PlayingState::Stopped;

    // Plays `sound` once, unless it already sounds maxSimultaneousSounds times. With autoScaleVolume the
    // n-th concurrent play sounds at maxVolumeScale / n. Its place is released after 0.7 of the clip's
    // length in game time. `sound` must outlive the play (the manager's own sounds do).
    void PlaySound(Sound& sound, bool isSpecialSound = false, bool autoScaleVolume = true,
                   float maxVolumeScale = 1);
    void PlayMusic(Sound& music, bool loop = true);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();

    bool IsMusicOff() const;
    bool IsSoundOff() const;
    void SetMusicOn(bool isOn);
    void SetSoundOn(bool isOn);
    void ToggleMusic();
    void ToggleSound();

protected:
    void CreationStep() override;
    void FirstActivation() override;

private:
    engine::Sequence CountPlay(Sound& sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale);

    static inline engine::Ref<SoundManager> s_Instance;
    // Put back at the start values when a run begins and ends.
    static const engine::ClassState s_classState;
};

const char* ToString(SoundManager::PlayingState state);

}  // namespace _Vantor
