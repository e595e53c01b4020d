/*
 * Keeps the music and effects switches in the settings store, mirrors them onto the players' mute
 * flags, and runs music and one-shot effects. The queries read the store each time, and the
 * setters write it before they mute and notify. musicState is tracked apart from the switch, so
 * music can be in the Playing state while muted. Effects run as sequences that hold a place in
 * their Sound's counter for part of the clip's length.
 */
#include "game/core/SoundManager.h"

#include "engine/base/EventJournal.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/FirstInstance.h"

namespace _Vantor {

namespace {
engine::SettingsStore& Settings() {
    return engine::Engine::Current().settings();
}
// An unset player is skipped, so a switch can still be stored and announced without one.
void SetMute(const engine::Ref<engine::SoundPlayer>& player, bool mute) {
    if (player) player->mute = mute;
}
}  // namespace

const char* ToString(SoundManager::PlayingState state) {
    switch (state) {
        case SoundManager::PlayingState::Playing:
            return "Playing";
        case SoundManager::PlayingState::Paused:
            return "Paused";
        case SoundManager::PlayingState::Stopped:
            return "Stopped";
    }
    // Reached only by a value outside the three enumerators, such as one cast from another
    // integer.
    return "Unknown";
}

void SoundManager::CreationStep() {
    engine::Component::CreationStep();
    Core::Utilities::KeepFirstForTheRun(s_Instance, *this);
}

void SoundManager::FirstActivation() {
    engine::Component::FirstActivation();
    // A stored 0 or 1 is written back unchanged, so the mute flags take up the saved choice and no
    // event is raised.
    SetMusicOn(!IsMusicOff());
    SetSoundOn(!IsSoundOff());
}

bool SoundManager::IsMusicOff() const {
    // A missing key counts as on, and so does a stored number other than MUSIC_OFF.
    return Settings().GetInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF;
}

bool SoundManager::IsSoundOff() const {
    return Settings().GetInt(SOUND_PREF_KEY, SOUND_ON) == SOUND_OFF;
}

void SoundManager::SetMusicOn(bool isOn) {
    // Must be read before SetInt overwrites it; afterwards old and now would match and the change
    // would go unannounced.
    const int old = Settings().GetInt(MUSIC_PREF_KEY, MUSIC_ON);
    const int now = isOn ? MUSIC_ON : MUSIC_OFF;
    Settings().SetInt(MUSIC_PREF_KEY, now);
    SetMute(bgmSource, !isOn);
    // The mute flag is set before this exit, so a call that repeats the stored value still brings
    // the player into line. FirstActivation relies on that.
    if (old == now) return;
    engine::events::Note("MusicStatusChanged", {isOn ? "true" : "false"});
    if (MusicStatusChanged.HasHandlers()) MusicStatusChanged.Raise(isOn);
}

void SoundManager::SetSoundOn(bool isOn) {
    const int old = Settings().GetInt(SOUND_PREF_KEY, SOUND_ON);
    const int now = isOn ? SOUND_ON : SOUND_OFF;
    Settings().SetInt(SOUND_PREF_KEY, now);
    // One switch covers both effect players, so an effect is muted whichever of them it plays on.
    SetMute(sfxSource, !isOn);
    SetMute(specialSfxSource, !isOn);
    if (old == now) return;
    engine::events::Note("SoundStatusChanged", {isOn ? "true" : "false"});
    if (SoundStatusChanged.HasHandlers()) SoundStatusChanged.Raise(isOn);
}

void SoundManager::ToggleMusic() {
    // Stopped music stays stopped and only the switch changes. Music paused through PauseMusic
    // before switching off is still Paused when the switch comes back on, so it resumes then too.
    if (IsMusicOff()) {
        SetMusicOn(true);
        if (musicState == PlayingState::Paused) ResumeMusic();
    } else {
        SetMusicOn(false);
        if (musicState == PlayingState::Playing) PauseMusic();
    }
}

void SoundManager::ToggleSound() {
    // Being off now is exactly the new value wanted: off passes true, on passes false.
    SetSoundOn(IsSoundOff());
}

void SoundManager::PlayMusic(Sound& music, bool loop) {
    engine::SoundPlayer* player = bgmSource.get();
    // Without a player musicState keeps its old value, whereas StopMusic records Stopped even
    // then.
    if (!player) return;
    player->clip = music.clip;
    player->loop = loop;
    // The mute flag is left alone, so music started with the switch off runs silently and is heard
    // once SetMusicOn(true) unmutes it.
    player->Play();
    musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
    if (musicState != PlayingState::Playing) return;
    if (bgmSource) bgmSource->Pause();
    musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
    // Only paused music can resume; after StopMusic this does nothing, and the music has to be
    // started with PlayMusic.
    if (musicState != PlayingState::Paused) return;
    if (bgmSource) bgmSource->UnPause();
    musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
    if (bgmSource) bgmSource->Stop();
    musicState = PlayingState::Stopped;
}

void SoundManager::PlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale) {
    StartSequence(CountPlay(sound, isSpecialSound, autoScaleVolume, maxVolumeScale));
}

engine::Sequence SoundManager::CountPlay(Sound& sound, bool isSpecialSound, bool autoScaleVolume,
                                         float maxVolumeScale) {
    const int n = sound.simultaneousPlayCount;
    // With the default limit of 7, counts 0 to 6 pass and an eighth play is dropped before it
    // takes a place.
    if (n >= maxSimultaneousSounds) co_return;
    sound.simultaneousPlayCount = n + 1;
    // n is the count before this play, hence the + 1: with maxVolumeScale 1 the first play gets 1,
    // the second 0.5 and the fourth 0.25.
    const float volume = autoScaleVolume ? maxVolumeScale / static_cast<float>(n + 1) : maxVolumeScale;
    // A special sound falls back to sfxSource when no special player is set. With no player at
    // all, the place is still taken and released.
    engine::SoundPlayer* player =
        isSpecialSound && specialSfxSource ? specialSfxSource.get() : sfxSource.get();
    const engine::AudioClip* clip = sound.clip.get();
    if (player) player->PlayOneShot(clip, volume);
    // A clip of 2 seconds holds its place for 1.4; a missing clip makes the wait zero.
    co_await engine::WaitSeconds(0.7 * (clip ? clip->duration() : 0.0));
    // Other plays may have changed the counter during the wait, so it is lowered by one rather
    // than set back to n.
    sound.simultaneousPlayCount -= 1;
}

namespace {
// These names repeat the ones in ToString, so a new state needs an entry in both.
const auto& playingStateNames = engine::reflect::RegisterEnum<SoundManager::PlayingState>(
    "_Vantor::SoundManager::PlayingState", {{"Playing", SoundManager::PlayingState::Playing},
                                            {"Paused", SoundManager::PlayingState::Paused},
                                            {"Stopped", SoundManager::PlayingState::Stopped}});
const auto soundRegistration = engine::reflect::Register<Sound>("_Vantor::Sound")
                                   .Field("clip", &Sound::clip)
                                   .Field("simultaneousPlayCount", &Sound::simultaneousPlayCount);
// Member names are repeated here as strings, so renaming a member leaves its registered name
// unchanged until the string is edited too.
const auto registration = engine::reflect::Register<SoundManager>("_Vantor::SoundManager")
                              .Field("maxSimultaneousSounds", &SoundManager::maxSimultaneousSounds)
                              .Field("background", &SoundManager::background)
                              .Field("button", &SoundManager::button)
                              .Field("lockedButtonSound", &SoundManager::lockedButtonSound)
                              .Field("backButtonSound", &SoundManager::backButtonSound)
                              .Field("rewardSound", &SoundManager::rewardSound)
                              .Field("CheckPointSound", &SoundManager::CheckPointSound)
                              .Field("coin", &SoundManager::coin)
                              .Field("gameOver", &SoundManager::gameOver)
                              .Field("tick", &SoundManager::tick)
                              .Field("rewarded", &SoundManager::rewarded)
                              .Field("unlock", &SoundManager::unlock)
                              .Field("bgmSource", &SoundManager::bgmSource)
                              .Field("sfxSource", &SoundManager::sfxSource)
                              .Field("specialSfxSource", &SoundManager::specialSfxSource)
                              .Field("musicState", &SoundManager::musicState)
                              .Operation("PauseMusic", &SoundManager::PauseMusic)
                              .Operation("ResumeMusic", &SoundManager::ResumeMusic)
                              .Operation("StopMusic", &SoundManager::StopMusic)
                              .Operation("SetMusicOn", &SoundManager::SetMusicOn)
                              .Operation("SetSoundOn", &SoundManager::SetSoundOn)
                              .Operation("ToggleMusic", &SoundManager::ToggleMusic)
                              .Operation("ToggleSound", &SoundManager::ToggleSound);
}  // namespace

}  // namespace _Vantor
