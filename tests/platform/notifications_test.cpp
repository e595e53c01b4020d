// Local notifications kept in the data folder: scheduling, delivery by the clock, clearing, the badge and
// damaged files.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include <fmt/core.h>

#include "engine/base/Log.h"
#include "platform/notifications/LocalNotifications.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace std::chrono_literals;
using platform::LocalDateTime;
using platform::LocalNotifications;
using platform::NotificationContent;

// Runs the notification service on a file in a temporary folder and on a clock that stands still
// until a test moves it. Service() builds a service on both, so two services in one test share the
// file and the time but are separate objects; what the later one knows of the earlier one's work
// comes through the file. Adding to `now` is what makes a notification due, without waiting. The
// log capture shows what was refused or dropped.
class NotificationsTest : public ::testing::Test {
protected:
    // The console switch is global, so the destructor has to turn it on again for the tests that
    // follow. The messages checked here are read from the log capture instead.
    NotificationsTest() { engine::log::SetConsoleEnabled(false); }
    ~NotificationsTest() override { engine::log::SetConsoleEnabled(true); }

    LocalNotifications Service(bool initialized = true) {
        // The clock reads the fixture's `now` at each call rather than copying it, so moving `now`
        // also moves time for services already made. It holds `this`, so a service must not
        // outlive the fixture.
        return LocalNotifications(
            file(), [this] { return now; }, initialized);
    }
    std::filesystem::path file() const { return folder.path() / "notifications.json"; }
    LocalDateTime In(std::chrono::seconds offset) const { return LocalDateTime::FromInstant(now + offset); }
    void WriteFile(const std::string& text) const { std::ofstream(file()) << text; }

    testing_support::TempFolder folder;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1'800'000'000);
    engine::LogCapture logs;
    const NotificationContent reminder{"Title", "Sub", "Body", 1};
};

TEST_F(NotificationsTest, ScheduledNotificationsOutliveTheServiceThatMadeThem) {
    // The service is a temporary that is gone when the statement ends. The reminder, the badge and
    // the later reading are thus handled by three different objects.
    Service().ScheduleLocalNotification(In(1h), reminder);
    Service().SetApplicationIconBadgeNumber(4);
    auto later = Service();
    ASSERT_EQ(later.pending().size(), 1u);
    EXPECT_EQ(later.pending()[0].content, reminder);
    EXPECT_EQ(later.pending()[0].due, In(1h));
    EXPECT_EQ(later.GetApplicationIconBadgeNumber(), 4);
    EXPECT_TRUE(later.delivered().empty());
}

TEST_F(NotificationsTest, ANotificationIsDeliveredOnceItsTimeHasComeAndSetsTheBadge) {
    auto service = Service();
    service.ScheduleLocalNotification(In(1h), {"A", "", "first", 3});
    service.ScheduleLocalNotification(In(3h), {"B", "", "second", 7});
    // Two hours lie between the due times of one and three hours: the first notification is
    // delivered and sets the badge to 3, while the second stays pending and its 7 does not show
    // yet.
    now += 2h;
    ASSERT_EQ(service.pending().size(), 1u);
    EXPECT_EQ(service.pending()[0].content.body, "second");
    ASSERT_EQ(service.delivered().size(), 1u);
    EXPECT_EQ(service.delivered()[0].content.body, "first");
    EXPECT_EQ(service.GetApplicationIconBadgeNumber(), 3);

    service.ClearAllDeliveredNotifications();
    EXPECT_TRUE(service.delivered().empty());
    EXPECT_EQ(service.GetApplicationIconBadgeNumber(), 3);  // clearing leaves the icon's badge
    // Cancelling comes before the clock passes the second one's time at three hours. At seven
    // hours it is therefore neither pending nor delivered.
    service.CancelAllPendingLocalNotifications();
    now += 5h;
    EXPECT_TRUE(service.pending().empty());
    EXPECT_TRUE(service.delivered().empty());
}

TEST_F(NotificationsTest, AServiceThatIsNotInitialisedSchedulesNothing) {
    auto service = Service(false);
    EXPECT_FALSE(service.IsInitialized());
    service.ScheduleLocalNotification(In(1h), reminder);
    EXPECT_TRUE(service.pending().empty());
    EXPECT_TRUE(logs.Contains("not initialised"));
}

TEST_F(NotificationsTest, ADamagedFileIsReportedAndReplacedByTheNextChange) {
    for (const char* text :
         {"not json", "[1, 2]", R"({"badge": "two"})", R"({"pending": [{"title": "x"}]})",
          R"({"pending": [{"title": "", "subtitle": "", "body": "", "badge": 1, "due": "soon"}]})"}) {
        SCOPED_TRACE(text);
        WriteFile(text);
        // Without this, the message logged for the previous text would satisfy the check in this
        // round.
        logs.Clear();
        auto service = Service();
        EXPECT_TRUE(service.pending().empty());
        EXPECT_EQ(service.GetApplicationIconBadgeNumber(), 0);
        EXPECT_TRUE(logs.Contains("is unreadable"));
        service.ScheduleLocalNotification(In(1h), reminder);
        // A fresh service reads the file again: one pending entry shows that the change replaced
        // the damaged text with a readable file.
        EXPECT_EQ(Service().pending().size(), 1u);
    }
}

// Dates the wall clock cannot hold (its nanoseconds end in 1677 and 2262) are dropped with a warning when
// read; the other entries stay.
TEST_F(NotificationsTest, DatesOutsideTheClocksRangeAreDroppedWhenRead) {
    // Doubled braces are fmt's way to write a literal brace. The body comes before the date in the
    // arguments because the text fills them in that order.
    const auto entry = [](const char* due, const char* body) {
        return fmt::format(R"({{"title": "", "subtitle": "", "body": "{}", "badge": 1, "due": "{}"}})", body,
                           due);
    };
    // A signed 64-bit count of nanoseconds spans about 292 years either way from 1970, which gives
    // the two years above. The dates lie just past each end and at the far ends of four-digit
    // years.
    for (const char* due :
         {"2262-04-12 00:00:00", "9999-12-31 23:59:59", "1677-09-21 00:00:00", "0000-01-01 00:00:00"}) {
        SCOPED_TRACE(due);
        WriteFile(R"({"pending": [)" + entry(due, "far") + ", " + entry("2030-01-01 00:00:00", "kept") +
                  "]}");
        logs.Clear();
        // `auto` makes the list a copy of its own, so it can still be read after the temporary
        // service is gone.
        const auto pending = Service().pending();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].content.body, "kept");
        EXPECT_TRUE(logs.Contains(std::string("a notification due at ") + due + " is dropped"));
        // One entry out of range must not count as damage to the whole file, which would cost the
        // entry that is kept.
        EXPECT_FALSE(logs.Contains("is unreadable"));
    }
    // The last years the clock holds whole still read.
    WriteFile(R"({"pending": [)" + entry("2261-12-31 23:59:59", "late") + "]}");
    EXPECT_EQ(Service().pending().size(), 1u);
}

// What a write cut short left beside the file is removed when the next service starts on it; the file
// itself and other files stay.
TEST_F(NotificationsTest, TemporaryFilesOfInterruptedWritesGoAtTheNextStart) {
    Service().SetApplicationIconBadgeNumber(3);
    std::ofstream(folder.path() / ".notifications.json.a1B2c3") << "{\"badge\": 9";
    std::ofstream(folder.path() / ".settings.json.a1B2c3") << "not ours";
    // The badge is 3 and not 9, so the leftover's contents are not taken for the stored state.
    EXPECT_EQ(Service().GetApplicationIconBadgeNumber(), 3);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / ".notifications.json.a1B2c3"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / ".settings.json.a1B2c3"));
}

TEST_F(NotificationsTest, LocalDatesAndTimesRoundTripAndBadTextIsRefused) {
    const LocalDateTime t = In(0s);
    // `now` is made from whole seconds, so a form that holds nothing finer than seconds loses
    // nothing on the way there and back.
    EXPECT_EQ(LocalDateTime::FromInstant(t.ToInstant()), t);
    EXPECT_EQ(LocalDateTime::Parse(t.ToText()), t);
    EXPECT_EQ(LocalDateTime::Parse("2026-12-24 01:55:00")->ToText(), "2026-12-24 01:55:00");
    // In turn: no text, a date without a time, month 13, hour 25, and a valid time with a
    // character left over.
    for (const char* bad :
         {"", "2026-12-24", "2026-13-01 00:00:00", "2026-12-24 25:00:00", "2026-12-24 01:55:00x"})
        EXPECT_FALSE(LocalDateTime::Parse(bad)) << bad;
}

}  // namespace
