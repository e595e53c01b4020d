/*
 * A generated tone is played through SoundOutput on SDL's silent driver, and the tests count the
 * mixer channels in use and read their volume and pause state. Calls on the player take effect in
 * the output at the next Frame, which runs the game and then the sound update. A test therefore
 * changes the player, runs a frame and then checks.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundPlayer.h"
#include "frontend/desktop/SoundOutput.h"
#include "tests/frontend/desktop/DesktopFixture.h"

namespace {

// The audio driver is chosen before the sound output opens the device.
struct SilentAudio {
    SilentAudio() { testing_support::UseSilentAudio(); }
};

class SoundOutputTest : public testing_support::EngineTest {
protected:
    // Five seconds of tone outlast the few frames a test runs, so a channel that falls silent was
    // stopped and did not just reach its end.
    SoundOutputTest() {
        tone = engine::AudioClip::Tone("audio/Beep", 5.0f, 440);
        engine::SceneObject& object = scene().CreateObject("Speaker");
        player = &object.AddComponent<engine::SoundPlayer>();
        player->clip = engine::Ref<engine::AudioClip>(tone.get());
    }
    // A frame of the game, then the sound's update, as the window's loop runs them.
    void Frame() {
        RunFrames(1);
        sound.Update(engine());
    }
    // The first channel in use, or -1 if there is none. Passing -1 to Mix_AllocateChannels only
    // asks for the number of channels, and Mix_Playing counts a paused channel as playing too.
    int Channel() const {
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel)) return channel;
        return -1;
    }

    // Declared before `sound`, so it is destroyed after it and the clip outlives the output that
    // plays it.
    std::unique_ptr<engine::AudioClip> tone;
    engine::SoundPlayer* player = nullptr;
    // Has to stay above `sound`: members are constructed in the order of declaration, and the
    // driver must be set by the time the output opens the device.
    SilentAudio silent;
    frontend::desktop::SoundOutput sound;
};

// The one-shot sounds on a channel of its own beside the main play, and Stop ends both.
TEST_F(SoundOutputTest, APlayIsHeardUntilThePlayerStops) {
    ASSERT_TRUE(sound.open()) << "the dummy audio driver opens";
    Frame();
    EXPECT_EQ(sound.channelsPlaying(), 0);
    player->Play();
    Frame();
    EXPECT_EQ(sound.channelsPlaying(), 1);
    player->PlayOneShot(tone.get(), 0.5f);
    Frame();
    EXPECT_EQ(sound.channelsPlaying(), 2);
    player->Stop();
    Frame();
    EXPECT_EQ(sound.channelsPlaying(), 0);
}

TEST_F(SoundOutputTest, PauseMuteVolumeAndTheMixerLevelsFollowThePlayer) {
    ASSERT_TRUE(sound.open());
    engine::AudioMixer mixer;
    // Levels are in decibels: -6.0206 is a factor of 10^(-6.0206 / 20) = 0.5, and -80 is 0.0001,
    // too little for one step of SDL's volume.
    mixer.exposedParameters = {{"MasterVolume", 0}, {"SfxVolume", -6.0206f}, {"MusicVolume", -80}};
    sound.UseMixer(&mixer);
    player->SetVolume(0.5f);
    player->Play();
    Frame();
    const int channel = Channel();
    ASSERT_GE(channel, 0);
    // 0.5 of the player times half of the effects level.
    EXPECT_EQ(Mix_Volume(channel, -1), 32);
    player->mute = true;
    Frame();
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    player->mute = false;
    player->Pause();
    Frame();
    EXPECT_TRUE(Mix_Paused(channel));
    player->UnPause();
    Frame();
    EXPECT_FALSE(Mix_Paused(channel));
    // A looping clip is music.
    player->loop = true;
    player->Play();
    Frame();
    // The channel is looked up again because the new Play need not land on the old one. The volume
    // is now 0 through the music level of -80.
    EXPECT_EQ(Mix_Volume(Channel(), -1), 0);
}

TEST_F(SoundOutputTest, APlayerThatGoesAwayFallsSilent) {
    ASSERT_TRUE(sound.open());
    player->Play();
    Frame();
    ASSERT_EQ(sound.channelsPlaying(), 1);
    // Hiding the object silences its sound for good: showing it again brings nothing back until
    // something new is played.
    player->sceneObject().SetActive(false);
    Frame();
    EXPECT_EQ(sound.channelsPlaying(), 0);
    player->sceneObject().SetActive(true);
    Frame();
    EXPECT_EQ(sound.channelsPlaying(), 0) << "the play from before it was hidden does not sound again";
    player->Play();
    player->PlayOneShot(tone.get());
    Frame();
    ASSERT_EQ(sound.channelsPlaying(), 2) << "plays of the frame it comes back in sound";
    engine::DestroyNow(player->sceneObject());
    Frame();
    EXPECT_EQ(sound.channelsPlaying(), 0);
}

TEST_F(SoundOutputTest, AOneShotOfAClipOutsideTheContentIsLoggedNotHeard) {
    ASSERT_TRUE(sound.open());
    auto stranger = engine::AudioClip::Tone("made/InCode", 1.0f);
    player->PlayOneShot(stranger.get());
    Frame();
    // The second frame shows that the message is logged once and not again with each update.
    Frame();
    EXPECT_EQ(sound.channelsPlaying(), 0);
    EXPECT_EQ(logs.Count("Sound made/InCode is not an audio clip of the content; it is not heard"), 1u);
}

}  // namespace
