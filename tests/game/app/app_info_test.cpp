// App information: the completed addresses, the single surviving instance and the daily reminder.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/object/Scene.h"
#include "game/app/AppInfo.h"
#include "platform/MobileServices.h"
#include "platform/notifications/LocalNotifications.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace std::chrono_literals;
using _Vantor::AppInfo;
using platform::LocalDateTime;
using platform::MobileServices;

// Starts the game at chosen times and looks at what AppInfo leaves behind: its links, its single
// instance and the pending reminder. A start sets the app clock, loads the boot scene and runs one
// frame. Restart replaces the engine while scheduled notifications live on, which lets a test play
// several launches in a row. The scenes must be registered again after each restart, before the
// next load.
class AppInfoTest : public testing_support::EngineTest {
protected:
    AppInfoTest() { RegisterScenes(); }
    // A test may install a service whose clock reads through this object, so it is removed before
    // the object goes away.
    ~AppInfoTest() override { MobileServices::InstallNotifications(nullptr); }

    void RegisterScenes() {
        engine().scenes().Register("Boot", [](engine::Scene& s) {
            auto& info = s.CreateObject("AppInfo").AddComponent<AppInfo>();
            info.APPSTORE_ID = "123456";
            info.BUNDLE_ID = "com.vorthanix.game";
            info.FACEBOOK_ID = "vorthanix";
            info.TWITTER_NAME = "vorthanix_game";
        });
        engine().scenes().Register("Other", [](engine::Scene& s) {
            // A different identifier, so a link built by the copy could be told from one built by
            // the first instance.
            s.CreateObject("AppInfoCopy").AddComponent<AppInfo>().BUNDLE_ID = "copy";
        });
    }
    void Restart() {
        RestartEngine();
        RegisterScenes();
    }

    // One start of the game at `when`: the boot scene's first frame.
    void StartAt(std::chrono::system_clock::time_point when) {
        // Set before the load, because the reminder's due time is counted from the clock as
        // AppInfo starts.
        engine().app().SetNow(when);
        // A failed ASSERT here leaves only this helper. The calling test goes on, so its own
        // checks have to cope with a scene that did not load.
        ASSERT_TRUE(engine().scenes().LoadNow("Boot"));
        RunFrames(1);
    }
    platform::NotificationService& notifications() { return MobileServices::notifications(); }

    // A fixed instant keeps the due times the same on each run, whatever the machine's clock says.
    const std::chrono::system_clock::time_point start = std::chrono::system_clock::from_time_t(1'800'000'000);
};

TEST_F(AppInfoTest, FirstActivationAppendsEachIdentifierToItsLink) {
    StartAt(start);
    AppInfo* info = AppInfo::Instance();
    ASSERT_NE(info, nullptr);
    // The identifier goes at the very end, so a link has to stop right where it belongs: the store
    // link ends in id and becomes id123456.
    EXPECT_EQ(info->APPSTORE_LINK, "https://apps.store.example/app/id123456");
    EXPECT_EQ(info->PLAYSTORE_LINK, "https://play.store.example/apps/details?id=com.vorthanix.game");
    EXPECT_EQ(info->APPSTORE_SHARE_LINK, "https://apps.store.example/app/id123456");
    EXPECT_EQ(info->PLAYSTORE_SHARE_LINK, "https://play.store.example/apps/details?id=com.vorthanix.game");
    EXPECT_EQ(info->FACEBOOK_LINK, "https://social.example/vorthanix");
    EXPECT_EQ(info->TWITTER_LINK, "https://posts.example/vorthanix_game");
}

TEST_F(AppInfoTest, EachStartSchedulesTheReminderADayAndAMinuteAhead) {
    StartAt(start);
    ASSERT_EQ(notifications().pending().size(), 1u);
    const auto reminder = notifications().pending()[0];
    EXPECT_EQ(reminder.content.title, "Vorthanix");
    EXPECT_EQ(reminder.content.subtitle, "Pyrrhavel");
    EXPECT_EQ(reminder.content.body, "Your dragon is awake");
    // Compared as local time, the form in which the service keeps due times.
    EXPECT_EQ(reminder.due, LocalDateTime::FromInstant(start + 24h + 1min));
}

TEST_F(AppInfoTest, TwoStartsAnHourApartLeaveOneReminderAfterTheSecondWithTheBadgeOneAbove) {
    StartAt(start);
    // The next reminder takes the current badge plus one, so 2 here gives the 3 expected below.
    notifications().SetApplicationIconBadgeNumber(2);
    Restart();
    StartAt(start + 1h);
    const auto pending = notifications().pending();
    // The first reminder is due 24 hours and a minute after the first start and is still pending
    // an hour in, so the second start has to replace it rather than add to it.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].due, LocalDateTime::FromInstant(start + 1h + 24h + 1min));
    EXPECT_EQ(pending[0].content.badge, 3);
}

TEST_F(AppInfoTest, AStartAfterADayAwayFindsTheReminderDeliveredAndClearsIt) {
    StartAt(start);
    Restart();
    // The reminder was due at 24 hours and 1 minute, so at 25 hours it counts as delivered and has
    // set the badge to 1, before the game has loaded a scene.
    engine().app().SetNow(start + 25h);
    EXPECT_EQ(notifications().delivered().size(), 1u);
    EXPECT_EQ(notifications().GetApplicationIconBadgeNumber(), 1);
    StartAt(start + 25h);
    EXPECT_TRUE(notifications().delivered().empty());
    ASSERT_EQ(notifications().pending().size(), 1u);
    // Clearing the delivered reminder leaves the badge at 1, so the next one carries 2.
    EXPECT_EQ(notifications().pending()[0].content.badge, 2);
}

TEST_F(AppInfoTest, WithoutInitialisedNotificationsOldOnesAreClearedAndNoneIsSet) {
    StartAt(start);
    Restart();
    // The same file is used, so the reminder from the first start is there to be cleared. The last
    // argument makes the service report itself as not initialised.
    MobileServices::InstallNotifications(std::make_unique<platform::LocalNotifications>(
        dataFolder() / "notifications.json", [this] { return engine().app().Now(); }, false));
    EXPECT_FALSE(AppInfo::InitCheck());
    StartAt(start + 1h);
    EXPECT_TRUE(notifications().pending().empty());
}

TEST_F(AppInfoTest, ACopyInALaterSceneRemovesItselfAndTheFirstKeepsItsLinks) {
    StartAt(start);
    AppInfo* first = AppInfo::Instance();
    ASSERT_TRUE(engine().scenes().LoadNow("Other"));
    RunFrames(1);
    EXPECT_EQ(AppInfo::Instance(), first);
    // Activating the first instance again would append the identifier a second time, and the copy
    // would have put its own there.
    EXPECT_EQ(first->PLAYSTORE_LINK, "https://play.store.example/apps/details?id=com.vorthanix.game");
    EXPECT_EQ(engine().scenes().Find("AppInfoCopy"), nullptr);
    EXPECT_EQ(notifications().pending().size(), 1u);
    EXPECT_TRUE(AppInfo::InitCheck());
}

}  // namespace
