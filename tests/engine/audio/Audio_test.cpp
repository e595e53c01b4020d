/*
 * Exercises tone synthesis, the named levels of a mixer, and a player that follows its plays in
 * game time. The clip tests look at the returned samples directly. The player tests share a
 * fixture that builds an engine over a temporary folder, puts a player into the active scene and
 * steps it in frames of a tenth of a second. Time moves only when a test advances it, so each
 * expected position follows from the number of frames run. Results are read back from the player's
 * state and from its record of plays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/base/Errors.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using engine::AudioClip;
using engine::SoundPlayer;

TEST(AudioClip, SynthesisesItsLengthOfSamplesWithinTheAmplitude) {
    for (auto waveform : {engine::Waveform::Sine, engine::Waveform::Square, engine::Waveform::Triangle,
                          engine::Waveform::Sawtooth, engine::Waveform::Noise}) {
        auto clip = AudioClip::Tone("tone", 0.5f, 200, waveform);
        clip->amplitude = 0.25f;
        const std::vector<float> samples = clip->Synthesize(8000);
        // 0.5 seconds at 8000 samples a second makes 4000. An assertion rather than an
        // expectation, because front() and back() below need a sample to look at.
        ASSERT_EQ(samples.size(), 4000u);
        float peak = 0;
        for (float s : samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_LE(peak, 0.25f);
        // The lower bound catches a waveform that stays silent or far too quiet, which the upper
        // bound alone would let through.
        EXPECT_GT(peak, 0.2f) << "waveform " << static_cast<int>(waveform);
        // Even the square and the noise begin and end at exactly zero, so a clip starts and stops
        // without a jump.
        EXPECT_EQ(samples.front(), 0.0f);
        EXPECT_EQ(samples.back(), 0.0f);
    }
}

TEST(AudioClip, SoundsAtItsPitch) {
    // A 200 Hz sine crosses zero upwards 200 times a second.
    const std::vector<float> samples = AudioClip::Tone("a", 1, 200)->Synthesize(48000);
    int rising = 0;
    // Each step adds 0 or 1. The first sample is zero with nothing below it before, so the start
    // is not counted as a crossing; hence the tolerance of one.
    for (std::size_t i = 1; i < samples.size(); ++i)
        rising += samples[i - 1] < 0 && samples[i] >= 0;
    EXPECT_NEAR(rising, 200, 1);
}

TEST(AudioClip, RefusesSynthesisItCannotDo) {
    // Making an overlong clip is allowed; it is Synthesize that refuses it, as it refuses a sample
    // rate of 0.
    auto clip = AudioClip::Tone("long", AudioClip::kMaxSynthesisSeconds + 1);
    EXPECT_THROW(clip->Synthesize(8000), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(AudioClip::Tone("ok", 1)->Synthesize(0), engine::ArgumentOutOfRangeError);
}

TEST(AudioMixer, SetsAndGetsOnlyExposedParameters) {
    engine::AudioMixer mixer;
    mixer.exposedParameters = {{"MasterVolume", 0.0f}, {"MusicVolume", -10.0f}};
    float db = 99;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_EQ(db, -10.0f);
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -80));
    EXPECT_TRUE(mixer.GetFloat("MasterVolume", db));
    EXPECT_EQ(db, -80.0f);

    // A value no parameter has, to show that a failed get leaves its output alone.
    db = 99;
    // Names are matched by case, and setting an unknown one adds nothing: the mixer still has two
    // parameters afterwards.
    EXPECT_FALSE(mixer.SetFloat("masterVolume", 0));
    EXPECT_FALSE(mixer.GetFloat("Missing", db));
    EXPECT_EQ(db, 99.0f);
    EXPECT_EQ(mixer.exposedParameters.size(), 2u);
}

// A player on an object of the running scene, with a 1-second clip, and frames of a tenth of a second.
class SoundPlayerTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    SoundPlayerTest()
        : folder(std::filesystem::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()))),
          eng(engine::EngineOptions{folder, "audio-test-device", 1}),
          clip(AudioClip::Tone("beep", 1.0f)),
          player(eng.scenes().active().CreateObject("Speaker").AddComponent<SoundPlayer>()) {
        player.clip = clip.get();
    }
    ~SoundPlayerTest() override { std::filesystem::remove_all(folder); }

    void Advance(float seconds) {
        // Rounded rather than cut off: a float division such as 0.6 / 0.1 can come out just below
        // 6, and truncation would then lose a frame.
        for (int frames = static_cast<int>(std::lround(seconds / 0.1f)); frames > 0; --frames)
            eng.RunFrame(0.1f);
    }

    // Members are built in the order declared here, and it matters: the engine takes the folder,
    // and the player is created in the engine's scene.
    std::filesystem::path folder;
    engine::Engine eng;
    std::unique_ptr<AudioClip> clip;
    SoundPlayer& player;
};

TEST_F(SoundPlayerTest, APlayEndsAfterTheClipsLengthOfGameTime) {
    player.Play();
    Advance(0.5f);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 0.5f, 1e-4);
    // 1.1 seconds in all, past the one-second clip. A finished play goes back to time 0 rather
    // than staying at its end.
    Advance(0.6f);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0f);
}

TEST_F(SoundPlayerTest, ALoopGoesOnAndWrapsItsTime) {
    player.loop = true;
    player.Play();
    // Two full rounds and 0.3 seconds of the third.
    Advance(2.3f);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 0.3f, 1e-4);
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(SoundPlayerTest, PauseAndATimeScaleOfZeroHoldThePlay) {
    player.Play();
    Advance(0.4f);
    player.Pause();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.isPaused());
    Advance(5);
    EXPECT_NEAR(player.time(), 0.4f, 1e-4);
    player.UnPause();
    eng.time().SetTimeScale(0);
    // Unlike a pause, a stopped game clock leaves the player reporting that it is playing,
    // although its time stays at 0.4.
    Advance(5);
    EXPECT_TRUE(player.isPlaying());
    eng.time().SetTimeScale(1);
    Advance(0.5f);
    EXPECT_NEAR(player.time(), 0.9f, 1e-4);
    Advance(0.2f);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(SoundPlayerTest, OneShotsOverlapTheClipAndEachOther) {
    auto shortClip = AudioClip::Tone("click", 0.3f);
    player.Play();
    player.PlayOneShot(shortClip.get(), 0.5f);
    Advance(0.1f);
    player.PlayOneShot(shortClip.get());
    EXPECT_EQ(player.oneShotsPlaying(), 2u);
    EXPECT_TRUE(player.isPlaying());
    // The clicks last 0.3 seconds and started at 0 and 0.1. At 0.3 the first is over and the
    // second has 0.1 left; at 0.5 both are gone while the one-second clip still plays.
    Advance(0.2f);
    EXPECT_EQ(player.oneShotsPlaying(), 1u);
    Advance(0.2f);
    EXPECT_EQ(player.oneShotsPlaying(), 0u);
    EXPECT_TRUE(player.isPlaying());

    player.PlayOneShot(shortClip.get());
    // Stop ends the one-shots along with the clip.
    player.Stop();
    EXPECT_EQ(player.oneShotsPlaying(), 0u);
    player.PlayOneShot(nullptr);
    // One Play and three one-shots; the null clip is not counted.
    EXPECT_EQ(player.playCount(), 4u);
}

TEST_F(SoundPlayerTest, RecordsEveryPlayWithItsGameTimeAndVolume) {
    auto shortClip = AudioClip::Tone("click", 0.3f);
    player.SetVolume(1.5f);
    EXPECT_EQ(player.volume, 1.0f);
    player.SetVolume(0.8f);
    Advance(0.2f);
    player.Play();
    Advance(0.3f);
    player.mute = true;
    // A one-shot's volume scales the player's: 0.8 * 0.5 = 0.4. The record keeps that figure
    // although the player is muted.
    player.PlayOneShot(shortClip.get(), 0.5f);

    ASSERT_EQ(player.played().size(), 2u);
    const auto& first = player.played()[0];
    EXPECT_EQ(first.clip, "beep");
    EXPECT_NEAR(first.time, 0.2, 1e-4);
    EXPECT_FLOAT_EQ(first.volume, 0.8f);
    EXPECT_FALSE(first.oneShot);
    const auto& second = player.played()[1];
    EXPECT_EQ(second.clip, "click");
    EXPECT_NEAR(second.time, 0.5, 1e-4);
    EXPECT_FLOAT_EQ(second.volume, 0.4f);
    EXPECT_TRUE(second.oneShot);
    EXPECT_TRUE(player.isPlaying()) << "a muted player goes on playing";
}

TEST_F(SoundPlayerTest, KeepsOnlyTheMostRecentRecords) {
    for (std::size_t i = 0; i < SoundPlayer::kMaxRecords + 10; ++i)
        player.PlayOneShot(clip.get());
    // The oldest records are dropped at the limit, while playCount goes on counting every play.
    EXPECT_EQ(player.played().size(), SoundPlayer::kMaxRecords);
    EXPECT_EQ(player.playCount(), SoundPlayer::kMaxRecords + 10);
}

TEST_F(SoundPlayerTest, WithoutAClipPlayDoesNothing) {
    player.clip = nullptr;
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.played().empty());
}

TEST_F(SoundPlayerTest, PlaysWhenEnabledIfAskedAndTakesItsOperationsByName) {
    player.playWhenEnabled = true;
    // The player was enabled before playWhenEnabled was set, so it has to go off and on again to
    // be enabled afresh.
    player.SetEnabled(false);
    player.SetEnabled(true);
    EXPECT_TRUE(player.isPlaying());

    const auto* type = engine::reflect::TypeRegistry::Get().Find("engine::SoundPlayer");
    ASSERT_NE(type, nullptr);
    engine::reflect::Invoke(player, *type, "Pause", {});
    EXPECT_TRUE(player.isPaused());
    engine::reflect::Invoke(player, *type, "SetVolume", 0.25f);
    EXPECT_EQ(player.volume, 0.25f);
}

}  // namespace
