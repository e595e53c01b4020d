/*
 * Keeps one instance for the run, completes its links and renews the reminder. Creation claims the
 * shared slot or removes the duplicate; first activation then appends the identifiers to the link
 * beginnings, clears old notifications and schedules the next one. The registration at the end
 * exposes the fields and the scheduling operation by name, so the identifiers must be filled in
 * before first activation reads them.
 */
#include "game/app/AppInfo.h"

#include <chrono>

#include "engine/loop/ClassState.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/FirstInstance.h"
#include "platform/MobileServices.h"

namespace _Vantor {

// Empties the slot between runs; otherwise the first instance of a new run could be taken for a
// duplicate.
const engine::ClassState AppInfo::s_classState("_Vantor::AppInfo", [] { s_Instance.reset(); });

bool AppInfo::InitCheck() {
    return platform::MobileServices::notifications().IsInitialized();
}

void AppInfo::CreationStep() {
    engine::Component::CreationStep();
    // Keep this last: for a duplicate it destroys the scene object at once, so no member may be
    // touched afterwards.
    Core::Utilities::KeepFirstForTheRun(s_Instance, *this);
}

void AppInfo::FirstActivation() {
    engine::Component::FirstActivation();
    // The links are extended in place, so this must run once per instance: a beginning that ends
    // in "id" with the identifier "42" ends in "id42", and a second pass would make it "id4242".
    APPSTORE_LINK += APPSTORE_ID;
    PLAYSTORE_LINK += BUNDLE_ID;
    APPSTORE_SHARE_LINK += APPSTORE_ID;
    PLAYSTORE_SHARE_LINK += BUNDLE_ID;
    FACEBOOK_LINK += FACEBOOK_ID;
    TWITTER_LINK += TWITTER_NAME;

    platform::NotificationService& notifications = platform::MobileServices::notifications();
    notifications.ClearAllDeliveredNotifications();
    // Must come before scheduling, or it would cancel the new reminder too.
    notifications.CancelAllPendingLocalNotifications();
    ScheduleLocalNotification();
}

void AppInfo::ScheduleLocalNotification() {
    platform::NotificationService& notifications = platform::MobileServices::notifications();
    if (!notifications.IsInitialized()) return;
    // An icon badge of 0 gives the reminder badge 1, and 3 gives 4.
    const platform::NotificationContent reminder{kReminderTitle, kReminderSubtitle, kReminderBody,
                                                 notifications.GetApplicationIconBadgeNumber() + 1};
    using namespace std::chrono_literals;
    // The time is added to the instant and converted to local time afterwards, so the wait is 24
    // hours and a minute of elapsed time: from 09:00 to 09:01 the next day, unless the local clock
    // shifts in between.
    const auto due = engine::Engine::Current().app().Now() + 24h + 1min;
    notifications.ScheduleLocalNotification(platform::LocalDateTime::FromInstant(due), reminder);
}

namespace {
// The strings are the names the fields are found by, so renaming a member must leave its string
// alone.
const auto registration = engine::reflect::Register<AppInfo>("_Vantor::AppInfo")
                              .Field("APP_NAME", &AppInfo::APP_NAME)
                              .Field("APPSTORE_ID", &AppInfo::APPSTORE_ID)
                              .Field("BUNDLE_ID", &AppInfo::BUNDLE_ID)
                              .Field("APPSTORE_LINK", &AppInfo::APPSTORE_LINK)
                              .Field("PLAYSTORE_LINK", &AppInfo::PLAYSTORE_LINK)
                              .Field("APPSTORE_SHARE_LINK", &AppInfo::APPSTORE_SHARE_LINK)
                              .Field("PLAYSTORE_SHARE_LINK", &AppInfo::PLAYSTORE_SHARE_LINK)
                              .Field("YOUTUBE_PAGE_LINK", &AppInfo::YOUTUBE_PAGE_LINK)
                              .Field("INSTAGRAM_PAGE_LINK", &AppInfo::INSTAGRAM_PAGE_LINK)
                              .Field("APPSTORE_HOMEPAGE", &AppInfo::APPSTORE_HOMEPAGE)
                              .Field("PLAYSTORE_HOMEPAGE", &AppInfo::PLAYSTORE_HOMEPAGE)
                              .Field("FACEBOOK_ID", &AppInfo::FACEBOOK_ID)
                              .Field("TWITTER_NAME", &AppInfo::TWITTER_NAME)
                              .Field("SUPPORT_EMAIL", &AppInfo::SUPPORT_EMAIL)
                              .Field("FACEBOOK_LINK", &AppInfo::FACEBOOK_LINK)
                              .Field("TWITTER_LINK", &AppInfo::TWITTER_LINK)
                              .Operation("ScheduleLocalNotification", &AppInfo::ScheduleLocalNotification);
}  // namespace

}  // namespace _Vantor
