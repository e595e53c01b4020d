// The expectations of the game's kept and running state: settings that must be absent, the deciphered save
// record, the time scale, the mixer, the quality level, plays of clips, the named events, the reminder's
// title, subtitle and badge, and the log of the start.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/base/EventJournal.h"
#include "engine/scene/Scene.h"
#include "game/data/GameManager.h"
#include "platform/MobileServices.h"
#include "tests/frontend/ScriptFixture.h"

namespace frontend::scenario {
namespace {

// Each test puts the game into a known state, then gives Run a short script whose result is empty
// when its expectations hold and otherwise names the script line, the expectation and what was
// found. The constructor starts a room with a sound player and a GameManager wired to the assets
// held here. Tests change state through the profile, the engine or the event journal, and the
// scripts read it back. Runs in one test share a game and a runner, so settings, play counts and
// the place reached in the journal carry over from one Run to the next.
class StateExpectationsTest : public testing_support::ScriptTest {
protected:
    StateExpectationsTest() {
        // The name and the order of the parameters both appear in the failure text for an unknown
        // parameter, so changing either here breaks that test.
        m_mixer->SetName("audio/GameMixer");
        m_mixer->exposedParameters = {{"MasterVolume", 0}, {"MusicVolume", 0}};
        m_story->levels = {{"1", "Ember Vale", "", "Level1", 10, 100}};
        // The scene builder takes the addresses of the clip, the mixer and the level list, so
        // these are filled before the game starts.
        StartIn("Room", [this](engine::Scene& scene) {
            // Written while the scene is built, before a script runs, so finding it proves that
            // the log reaches back to the start.
            engine::log::Info("the room is built");
            auto& speaker = scene.CreateObject("Speaker").AddComponent<engine::SoundPlayer>();
            speaker.clip = m_chime.get();
            auto& profile = scene.CreateObject("Profile").AddComponent<TowerDefense::Game::GameManager>();
            profile.levelList = m_story.get();
            profile.gameMixer = m_mixer.get();
            // Only the master volume is tied to a mixer parameter. MusicVolume therefore stays at
            // 0 whatever SetVolumes is given.
            profile.masterVolumeParameter = "MasterVolume";
        });
    }
    // Members are destroyed before the base class destructor runs, so stopping the game only there
    // would leave the scene pointing at freed assets.
    ~StateExpectationsTest() override { Stop(); }  // the scene uses the assets below

    // Needs a running game whose scene holds a GameManager, since the instance is dereferenced
    // without a check.
    TowerDefense::Game::GameManager& profile() { return *TowerDefense::Game::GameManager::instance(); }

    std::unique_ptr<engine::AudioClip> m_chime = engine::AudioClip::Tone("chime", 0.5f);
    std::unique_ptr<engine::AudioMixer> m_mixer = std::make_unique<engine::AudioMixer>();
    std::unique_ptr<Core::Game::LevelList> m_story = std::make_unique<Core::Game::LevelList>();
};

TEST_F(StateExpectationsTest, ExpectLogSeesWhatTheGameLoggedWhileItStarted) {
    EXPECT_EQ(Run("expect log \"the room is built\""), "");
}

TEST_F(StateExpectationsTest, NoSettingWantsTheKeyAbsent) {
    EXPECT_EQ(Run("expect no-setting chestNumber"), "");
    // The first line stores the key, so the failure comes from the second, which the prefix
    // t.scn:2 shows. This must follow the check for absence, as the setting stays.
    EXPECT_EQ(Run("setting chestNumber int 2\nexpect no-setting chestNumber"),
              "t.scn:2: expect no-setting chestNumber: expected no value, found 2 (int)");
}

// A path is split at dots and a number picks a list element, so completedLevels.0.id is the id of
// the first completed level. Text matches with or without quotes.
TEST_F(StateExpectationsTest, SaveReadsTheDecipheredRecordByMember) {
    profile().SetCoinsCurrency(130);
    profile().CompleteLevel("1", 2);
    EXPECT_EQ(Run("expect save currency 130\nexpect save masterVolume 1\nexpect save completedLevels.0.id 1\n"
                  "expect save completedLevels.0.id \"1\"\nexpect save completedLevels.0.numberOfStars 2"),
              "");
    EXPECT_EQ(Run("expect save currency 100"), "t.scn:1: expect save currency: expected 100, found 130");
    // One level is completed, so index 1 is missing. The message stops at the part of the path
    // that could not be found and leaves out the id after it.
    EXPECT_EQ(Run("expect save completedLevels.1.id 2"),
              "t.scn:1: expect save completedLevels.1.id: the save record has no completedLevels.1");
    EXPECT_EQ(Run("expect save coins 130"),
              "t.scn:1: expect save coins: the save record has no member coins");
    // The profile still holds 130 in memory here, so the failure shows that the expectation reads
    // the file and not the running GameManager.
    std::filesystem::remove(m_folder.path() / "save");
    EXPECT_NE(Run("expect save currency 130").find("there is no save file at"), std::string::npos);
}

TEST_F(StateExpectationsTest, SaveFromAnotherDeviceIsReportedNotRead) {
    profile().SetCoinsCurrency(130);
    m_game.reset();  // the file stays; a game on another device cannot open it
    frontend::GameOptions options;
    options.dataDir = m_folder.path();
    options.deviceId = "other-device";
    // This scene has no GameManager, so the file the expectation meets is the one left by the
    // first game.
    options.firstScene = "Empty";
    options.extraScenes = [](engine::SceneManager& scenes) {
        scenes.Register("Empty", [](engine::Scene&) {});
    };
    m_game = std::make_unique<frontend::HeadlessGame>(options);
    // A runner is built on one game, so the new game needs its own before Run is used again.
    m_runner = std::make_unique<ScenarioRunner>(*m_game, m_out);
    ASSERT_TRUE(m_runner->Start());
    EXPECT_NE(Run("expect save currency 130").find("does not open"), std::string::npos);
}

TEST_F(StateExpectationsTest, TimescaleQualityAndMixerReadTheEngine) {
    m_game->engine().time().SetTimeScale(0);
    m_game->engine().app().SetQualityLevel(2);
    profile().SetVolumes(0.5f, 1, 1, false);
    // Half volume gives -12.13 dB. An expected -12.1 is 0.03 away and passes, while -12 is 0.13
    // away and fails below, so scripts need the first decimal.
    EXPECT_EQ(Run("expect timescale 0\nexpect quality 2\nexpect mixer MasterVolume -12.1\n"
                  "expect mixer MusicVolume 0"),
              "");
    EXPECT_EQ(Run("expect timescale 1"), "t.scn:1: expect timescale: expected 1, found 0");
    EXPECT_EQ(Run("expect quality 0"), "t.scn:1: expect quality: expected 0, found 2");
    EXPECT_EQ(Run("expect mixer MasterVolume -12"),
              "t.scn:1: expect mixer MasterVolume: expected -12 dB, found -12.13 dB");
    EXPECT_EQ(Run("expect mixer Loudness 0"),
              "t.scn:1: expect mixer Loudness: the mixer audio/GameMixer has no such parameter, only "
              "MasterVolume, MusicVolume");
}

TEST_F(StateExpectationsTest, PlaysCountEveryPlayOfAClipSinceTheScriptBegan) {
    // The count starts at 0 and reaches 2 after two calls. Asking whether the clip was played in
    // between does not use up a play, so the last line still finds 2.
    EXPECT_EQ(Run("expect plays chime 0\ncall /Speaker engine::SoundPlayer.Play\n"
                  "call /Speaker engine::SoundPlayer.Play\nexpect plays chime 2\nexpect played chime\n"
                  "expect plays chime 2"),
              "");
    // A second Run does not reset the count, which is why it still finds 2.
    EXPECT_EQ(Run("expect plays chime 3"),
              "t.scn:1: expect plays chime: expected 3 plays since the script began, found 2");
}

TEST_F(StateExpectationsTest, EventsAreFoundInOrderWithTheirArguments) {
    engine::events::Note("GameStateChanged", {"Playing", "Prepare"});
    engine::events::Note("levelCompleted");
    engine::events::Note("GameStateChanged", {"GameOver", "Playing"});
    // The first line matches the change to Playing, the second the completed level. The third
    // gives no arguments and so accepts the next change of state, the one to GameOver.
    EXPECT_EQ(Run("expect event GameStateChanged Playing Prepare\nexpect event levelCompleted\n"
                  "expect event GameStateChanged"),
              "");
    // Each match moves past the event, so a second look finds no more.
    EXPECT_EQ(Run("expect event levelCompleted"),
              "t.scn:1: expect event levelCompleted: expected it after the previous expect event, found no "
              "levelCompleted event");
    engine::events::Note("GameStateChanged", {"Playing", "GameOver"});
    // Arguments are compared by position. The failure lists only the events of that name after the
    // last match, so the two earlier changes are not mentioned.
    EXPECT_EQ(Run("expect event GameStateChanged Prepare Playing"),
              "t.scn:1: expect event GameStateChanged Prepare Playing: expected it after the previous expect "
              "event, found only GameStateChanged Playing GameOver");
}

TEST_F(StateExpectationsTest, AJournalOfTheNewestEventsStillCountsEveryPlay) {
    // More events between two expects than the runner keeps: the oldest are forgotten and the failure
    // says so, the newest are still found, and plays are counted over the whole script.
    engine::events::Note("levelCompleted");
    engine::events::Note("played", {"chime"});
    // With the two notes before the loop and the one after it, 20,003 events are noted. The
    // failure reports 3 as dropped, which leaves 20,000: both early notes and one enemy count are
    // gone.
    for (int i = 0; i < 20'000; ++i)
        engine::events::Note("numberOfEnemiesChanged", {"1"});
    engine::events::Note("levelFailed");
    EXPECT_EQ(Run("expect event levelCompleted"),
              "t.scn:1: expect event levelCompleted: expected it after the previous expect event, found no "
              "levelCompleted event (the 3 oldest events since then were not kept)");
    engine::events::Note("levelCompleted");
    // The failed search above did not move the place in the journal, so levelFailed is still ahead
    // of it. The play of chime is counted although its event was dropped.
    EXPECT_EQ(Run("expect event levelFailed\nexpect event levelCompleted\nexpect plays chime 1"), "");
}

TEST_F(StateExpectationsTest, NotificationChecksTitleSubtitleAndBadgeWhenGiven) {
    // Sets the game's clock to a known time, so the reminder two hours later and the script's +2h
    // name the same moment.
    Run("clock 2027-03-01T10:00:00Z");
    const auto due = m_game->engine().app().Now() + std::chrono::hours(2);
    platform::MobileServices::notifications().ScheduleLocalNotification(
        platform::LocalDateTime::FromInstant(due), {"Vorthanix", "Daily", "Wake up", 1});
    // The second line gives only a badge and still passes, so parts left out of the expectation
    // are not compared.
    EXPECT_EQ(Run("expect notification \"Wake up\" +2h title Vorthanix subtitle Daily badge 1\n"
                  "expect notification \"Wake up\" +2h badge 1"),
              "");
    // Due times read in the device's local time, so only the zone-free parts of the message are compared.
    const std::string error = Run("expect notification \"Wake up\" +2h title Other badge 2");
    EXPECT_NE(error.find("expect notification \"Wake up\" titled \"Other\" with badge 2: expected it alone"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("(title \"Vorthanix\", subtitle \"Daily\", badge 1)"), std::string::npos) << error;
}

}  // namespace
}  // namespace frontend::scenario
