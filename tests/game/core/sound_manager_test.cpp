// The sound manager: limited concurrent plays with scaled volumes, released in game time, and the music
// and effects switches kept in the settings store.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/object/Scene.h"
#include "game/core/SoundManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using _Vantor::SoundManager;
using PlayingState = SoundManager::PlayingState;

// The events belong to the class and not to a manager, so this fixture can listen before any
// manager exists. Both vectors keep the raises in order, which lets a test compare a whole history
// with one equality.
class SoundManagerTest : public testing_support::EngineTest {
protected:
    SoundManagerTest() { Listen(); }
    // A run starts with no listeners of the class events: listen again after each restart.
    void Listen() {
        // The handlers capture the fixture itself, and passing the same pointer as the owner is
        // what lets RemoveAll find them again.
        SoundManager::MusicStatusChanged.Add(this, [this](bool on) { musicEvents.push_back(on); });
        SoundManager::SoundStatusChanged.Add(this, [this](bool on) { soundEvents.push_back(on); });
    }
    // The class events live longer than one test. Without this removal they would keep handlers
    // that point at a destroyed fixture.
    ~SoundManagerTest() override {
        SoundManager::MusicStatusChanged.RemoveAll(this);
        SoundManager::SoundStatusChanged.RemoveAll(this);
    }

    // A manager with its three players, its first activation run.
    SoundManager& AddManager(bool withSpecial = true) {
        // The object is created inactive so that the players and clips are in place before
        // SetActive starts the manager.
        auto& object = scene().CreateObject("SoundManager", false);
        auto& manager = object.AddComponent<SoundManager>();
        manager.bgmSource = &object.CreateChild("Music").AddComponent<engine::SoundPlayer>();
        manager.sfxSource = &object.CreateChild("Effects").AddComponent<engine::SoundPlayer>();
        if (withSpecial)
            manager.specialSfxSource = &object.CreateChild("Special").AddComponent<engine::SoundPlayer>();
        manager.button.clip = click.get();
        manager.background.clip = theme.get();
        object.SetActive(true);
        RunFrames(1);
        return manager;
    }
    // Lists the volumes in the order the player received them, so a dropped play shows as a
    // shorter list.
    std::vector<float> Volumes(const engine::SoundPlayer& player) const {
        std::vector<float> volumes;
        for (const auto& play : player.played())
            volumes.push_back(play.volume);
        return volumes;
    }

    // The lengths matter: the effect lasts one second, from which the release time in the tests
    // follows, while the theme is long enough to still be playing at every check.
    std::unique_ptr<engine::AudioClip> click = engine::AudioClip::Tone("click", 1.0f);
    std::unique_ptr<engine::AudioClip> theme = engine::AudioClip::Tone("theme", 30.0f);
    std::vector<bool> musicEvents, soundEvents;
};

TEST_F(SoundManagerTest, EightRapidPlaysOfOneClipPlaySevenAtFallingVolumesAndDropTheEighth) {
    auto& manager = AddManager();
    // Each play is divided by the number of plays then running, itself included: the first gets
    // 1/1, the second 1/2, the seventh 1/7. The limit in force here is seven, so the eighth call
    // adds neither a play nor a count.
    for (int i = 0; i < 8; ++i)
        manager.PlaySound(manager.button, false, true, 1);
    EXPECT_EQ(Volumes(*manager.sfxSource),
              (std::vector<float>{1.0f, 1 / 2.0f, 1 / 3.0f, 1 / 4.0f, 1 / 5.0f, 1 / 6.0f, 1 / 7.0f}));
    EXPECT_EQ(manager.button.simultaneousPlayCount, 7);
    // All seven started without a frame between them, so they are released together. The extra
    // 0.05 seconds gives the release room to fall on a frame after 0.7.
    RunSeconds(0.75);  // 0.7 of the clip's second
    EXPECT_EQ(manager.button.simultaneousPlayCount, 0);
    // With the count back at 0 the divisor starts again from 1, so the next play has full volume.
    manager.PlaySound(manager.button, false, true, 1);
    EXPECT_EQ(manager.sfxSource->played().back().volume, 1.0f);
    EXPECT_EQ(manager.sfxSource->played().back().clip, "click");
}

TEST_F(SoundManagerTest, PlacesAreNotReleasedWhileGameTimeStands) {
    auto& manager = AddManager();
    // With two places the third of the three calls below is already dropped.
    manager.maxSimultaneousSounds = 2;
    engine().time().SetTimeScale(0);
    for (int i = 0; i < 3; ++i)
        manager.PlaySound(manager.button);
    // Five seconds of frames pass, but releases wait in scaled game time, which stands still. Both
    // places stay taken, so the play after this is dropped as well and the total remains 2.
    RunSeconds(5);
    manager.PlaySound(manager.button);
    EXPECT_EQ(manager.sfxSource->playCount(), 2u);
    engine().time().SetTimeScale(1);
    // Once time runs again the same 0.75 seconds as for an ordinary release is enough, so the wait
    // was held up and not lost.
    RunSeconds(0.75);
    EXPECT_EQ(manager.button.simultaneousPlayCount, 0);
}

TEST_F(SoundManagerTest, SpecialEffectsUseTheirOwnPlayerWhenThereIsOne) {
    auto& manager = AddManager();
    // This is the clip's first play, so the requested 0.5 reaches the special player undivided.
    manager.PlaySound(manager.button, true, false, 0.5f);
    EXPECT_EQ(manager.specialSfxSource->playCount(), 1u);
    EXPECT_EQ(manager.specialSfxSource->played().back().volume, 0.5f);
    EXPECT_EQ(manager.sfxSource->playCount(), 0u);

    // Without a special player, special plays go to the ordinary one. The coin has no clip and
    // leaves no entry there, so the single play expected below is the button's.
    manager.specialSfxSource = nullptr;
    manager.PlaySound(manager.coin, true);  // no clip set: counted but silent
    manager.PlaySound(manager.button, true, false, 1);
    EXPECT_EQ(manager.sfxSource->playCount(), 1u);
}

TEST_F(SoundManagerTest, AFreshInstallHasMusicAndEffectsOnWithoutRaisingAnything) {
    // Nothing is stored yet, so both switches read as on. Applying them at the start sets the mute
    // flags but does not count as a change, hence no events.
    auto& manager = AddManager();
    EXPECT_FALSE(manager.IsMusicOff());
    EXPECT_FALSE(manager.IsSoundOff());
    EXPECT_FALSE(manager.bgmSource->mute);
    EXPECT_FALSE(manager.sfxSource->mute);
    EXPECT_TRUE(musicEvents.empty());
    EXPECT_TRUE(soundEvents.empty());
}

TEST_F(SoundManagerTest, StoredSwitchesAreAppliedAtTheNextStart) {
    // This call both stores the switch and raises the event; the restart below then has only the
    // stored value to go by.
    AddManager().SetSoundOn(false);
    EXPECT_EQ(soundEvents, std::vector<bool>{false});
    RestartEngine();
    Listen();
    // The vector belongs to the fixture and still holds the false from before the restart. It has
    // to be emptied for the later check that the new start raised nothing.
    soundEvents.clear();
    auto& manager = AddManager();
    EXPECT_TRUE(manager.IsSoundOff());
    EXPECT_TRUE(manager.sfxSource->mute);
    // The effects switch covers both effect players, while the music player keeps its own state.
    EXPECT_TRUE(manager.specialSfxSource->mute);
    EXPECT_FALSE(manager.bgmSource->mute);
    EXPECT_TRUE(soundEvents.empty());
    // The toggle starts from the stored off state, so it unmutes and raises exactly one true.
    manager.ToggleSound();
    EXPECT_FALSE(manager.sfxSource->mute);
    EXPECT_EQ(soundEvents, std::vector<bool>{true});
}

TEST_F(SoundManagerTest, SettingASwitchToItsValueRaisesNothing) {
    auto& manager = AddManager();
    // Writing the store directly turns music off without an event. The first SetMusicOn(true)
    // therefore changes 0 to 1 and raises, and the second finds 1 already there and stays quiet.
    engine().settings().SetInt("MusicPreference", 0);
    manager.SetMusicOn(true);
    manager.SetMusicOn(true);
    EXPECT_EQ(musicEvents, std::vector<bool>{true});
    EXPECT_EQ(engine().settings().GetInt("MusicPreference"), 1);
}

TEST_F(SoundManagerTest, ToggleMusicPausesAndResumesWhatPlays) {
    auto& manager = AddManager();
    manager.PlayMusic(manager.background, true);
    EXPECT_TRUE(manager.bgmSource->isPlaying());
    EXPECT_TRUE(manager.bgmSource->loop);
    EXPECT_EQ(manager.musicState, PlayingState::Playing);
    // One toggle does several things together: it pauses the player, mutes it, stores the switch
    // as off and raises false. The second toggle undoes all of them, so the theme goes on without
    // another PlayMusic call.
    manager.ToggleMusic();
    EXPECT_EQ(manager.musicState, PlayingState::Paused);
    EXPECT_TRUE(manager.bgmSource->isPaused());
    EXPECT_TRUE(manager.bgmSource->mute);
    EXPECT_TRUE(manager.IsMusicOff());
    manager.ToggleMusic();
    EXPECT_EQ(manager.musicState, PlayingState::Playing);
    EXPECT_TRUE(manager.bgmSource->isPlaying());
    EXPECT_EQ(musicEvents, (std::vector<bool>{false, true}));
}

TEST_F(SoundManagerTest, MusicStatesMoveOnlyAlongTheirTransitions) {
    auto& manager = AddManager();
    manager.ResumeMusic();  // not paused: nothing
    manager.PauseMusic();   // not playing: nothing
    EXPECT_EQ(manager.musicState, PlayingState::Stopped);
    // From here the calls walk the valid path: Stopped to Playing, then Paused, where the second
    // PauseMusic has no effect. StopMusic is accepted from Paused as well as from Playing.
    manager.PlayMusic(manager.background, false);
    manager.PauseMusic();
    manager.PauseMusic();
    EXPECT_EQ(manager.musicState, PlayingState::Paused);
    manager.StopMusic();
    EXPECT_EQ(manager.musicState, PlayingState::Stopped);
    EXPECT_FALSE(manager.bgmSource->isPlaying());
    // The state must not move to Playing when there is nothing to play on, or it would no longer
    // match what can be heard.
    manager.bgmSource = nullptr;
    manager.PlayMusic(manager.background, true);  // no player: nothing
    EXPECT_EQ(manager.musicState, PlayingState::Stopped);
}

TEST_F(SoundManagerTest, TheFirstManagerWinsAndACopyRemovesItselfAtOnce) {
    auto& first = AddManager();
    auto& copy = scene().CreateObject("Copy");
    // The reference is taken before the component is added, because adding it destroys the object
    // at once. From then on only this checked reference may be asked about the copy, not the plain
    // one.
    engine::Ref<engine::SceneObject> copyRef(copy);
    copy.AddComponent<SoundManager>();
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(SoundManager::Instance(), &first);
    // A manager's object is moved to the surviving scene. One root there means the copy was
    // removed before it left anything behind.
    EXPECT_EQ(engine().scenes().surviving().roots().size(), 1u);
}

}  // namespace
