// The script commands of dragon levels: activating objects, the clips sound players played, and the
// pending reminder.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/audio/SoundPlayer.h"
#include "engine/object/Scene.h"
#include "frontend/scenario/ScenarioRunner.h"
#include "game/data/GameManager.h"
#include "platform/MobileServices.h"
#include "tests/frontend/ScriptFixture.h"

namespace frontend::scenario {
namespace {

// Runs short scripts against a small live scene and compares the text that Run gives back: empty
// when the script passed, otherwise the failure with its script name and line. The game lives
// through a whole test, so what one script or direct component call changes is still there for the
// next Run, and the order of the calls matters.
class LevelCommandsTest : public testing_support::ScriptTest {
protected:
    LevelCommandsTest() {
        m_story->levels = {{"1", "Ember Vale", "", "Level1", 10, 100}};
        StartIn("Room", [this](engine::Scene& scene) {
            auto& speaker = scene.CreateObject("Speaker").AddComponent<engine::SoundPlayer>();
            speaker.clip = m_chime.get();
            scene.CreateObject("Door").CreateChild("Handle");
            scene.CreateObject("Profile").AddComponent<TowerDefense::Game::GameManager>().levelList =
                m_story.get();
        });
    }
    ~LevelCommandsTest() override { Stop(); }  // the scene uses the clip and the list below
    engine::SceneObject& Find(const char* path) { return *m_game->engine().scenes().Find(path); }

    // The scene's components hold raw pointers to these two objects, which the fixture owns.
    // Members of a derived class are destroyed before those of its base, so the destructor body is
    // the last moment to stop the game while both still exist.
    std::unique_ptr<engine::AudioClip> m_chime = engine::AudioClip::Tone("chime", 0.5f);
    std::unique_ptr<Core::Game::LevelList> m_story = std::make_unique<Core::Game::LevelList>();
};

TEST_F(LevelCommandsTest, ActivateSwitchesAnObjectAndRefusesBadWords) {
    // Handle is never switched itself: it goes inactive and active again with its parent Door. The
    // second activate also shows that a path works without its leading slash, and that an inactive
    // object can still be found.
    EXPECT_EQ(Run("activate /Door false\nexpect active /Door/Handle false\nactivate Door true\n"
                  "expect active /Door/Handle true"),
              "");
    EXPECT_NE(Run("activate /Door maybe").find("'maybe' is not true or false"), std::string::npos);
    EXPECT_NE(Run("activate /Window false").find("Window"), std::string::npos);
}

TEST_F(LevelCommandsTest, ExpectPlayedSeesEachPlayOnceSinceThePreviousLook) {
    EXPECT_EQ(Run("call /Speaker engine::SoundPlayer.Play\nexpect played chime"), "");
    // The passing look in the script above used up the one play, so this look finds none, although
    // it belongs to a new script.
    EXPECT_EQ(Run("expect played chime"),
              "t.scn:1: expect played chime: expected a play of it since the previous expect played, found "
              "no play");
    // A one-shot started directly on the component counts as a play too, and the failure names the
    // clip that was heard instead of the one asked for.
    Find("Speaker").GetComponent<engine::SoundPlayer>()->PlayOneShot(m_chime.get());
    EXPECT_EQ(
        Run("expect played bell"),
        "t.scn:1: expect played bell: expected a play of it since the previous expect played, found plays "
        "of chime");
}

TEST_F(LevelCommandsTest, ExpectNotificationWantsThatOneReminderAtThatTime) {
    // The reminder's time is worked out from this clock: 10:00 plus two hours is 12:00 UTC, so the
    // relative +2h and the absolute time below mean the same instant.
    Run("clock 2027-03-01T10:00:00Z");
    auto& notifications = platform::MobileServices::notifications();
    const auto due = m_game->engine().app().Now() + std::chrono::hours(2);
    notifications.ScheduleLocalNotification(platform::LocalDateTime::FromInstant(due),
                                            {"T", "S", "Wake up", 1});
    EXPECT_EQ(Run("expect notification \"Wake up\" +2h"), "");
    EXPECT_EQ(Run("expect notification \"Wake up\" 2027-03-01T12:00:00Z"), "");
    // The text matches but the time is an hour off, so the failure reports the reminder it did
    // find.
    EXPECT_NE(Run("expect notification \"Wake up\" +3h").find("found \"Wake up\" at"), std::string::npos);
    notifications.ScheduleLocalNotification(platform::LocalDateTime::FromInstant(due),
                                            {"T", "S", "Wake up", 1});
    EXPECT_NE(Run("expect notification \"Wake up\" +2h"), "");  // two of them
    // With the list emptied, the failure has no reminder to report and says so.
    notifications.CancelAllPendingLocalNotifications();
    EXPECT_NE(Run("expect notification \"Wake up\" +2h").find("found no pending notification"),
              std::string::npos);
    EXPECT_NE(Run("expect notification \"Wake up\" soon").find("expect notification"), std::string::npos);
}

TEST_F(LevelCommandsTest, ExpectProfileAndStarsReadTheProfile) {
    auto* profile = TowerDefense::Game::GameManager::instance();
    ASSERT_NE(profile, nullptr);
    profile->SetCoinsCurrency(130);
    // The level is named by the first value of the fixture's only list entry, and the 2 is read
    // back as its stars.
    profile->CompleteLevel("1", 2);
    // Only the coins were set here; 10 gems and 1 spin are what the profile starts with.
    EXPECT_EQ(
        Run("expect profile coins 130\nexpect profile gems 10\nexpect profile spins 1\nexpect stars 1 2"),
        "");
    EXPECT_EQ(Run("expect profile coins 100"), "t.scn:1: expect profile coins: expected 100, found 130");
    EXPECT_EQ(Run("expect stars 1 3"), "t.scn:1: expect stars 1: expected 3, found 2");
    EXPECT_NE(Run("expect profile hearts 1").find("'hearts' is not coins, gems or spins"), std::string::npos);
}

}  // namespace
}  // namespace frontend::scenario
