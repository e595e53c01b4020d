#pragma once
// The game's addresses and identifiers (store pages, other games, social pages, support) and the daily
// reminder: every start clears the old reminders and schedules "Your dragon is awake" a day and a minute
// ahead, so it only shows after a full day without playing. It survives scene changes; the first one
// created wins and later copies remove themselves.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ClassState;
}

namespace _Vantor {

class AppInfo : public engine::Component {
public:
    static AppInfo* Instance() { return s_Instance.get(); }
    // Whether the platform's notification service is initialised.
    static bool InitCheck();

    // Identifiers, replaced by the scene.
    std::string APP_NAME = "[YOUR_APP_NAME]";
    std::string APPSTORE_ID = "[YOUR_APPSTORE_ID]";
    std::string BUNDLE_ID = "[YOUR_BUNDLE_ID]";
    // Address beginnings that end where an identifier is appended at first activation.
    std::string APPSTORE_LINK = "https://apps.store.example/app/id";
    std::string PLAYSTORE_LINK = "https://play.store.example/apps/details?id=";
    std::string APPSTORE_SHARE_LINK = "https://apps.store.example/app/id";
    std::string PLAYSTORE_SHARE_LINK = "https://play.store.example/apps/details?id=";
    std::string YOUTUBE_PAGE_LINK = "[YOUR_YOUTUBE_PAGE_LINK]";
    std::string INSTAGRAM_PAGE_LINK = "[YOUR_INSTAGRAM_PAGE_LINK]";
    std::string APPSTORE_HOMEPAGE = "[YOUR_APPSTORE_HOMEPAGE]";
    std::string PLAYSTORE_HOMEPAGE = "[YOUR_PLAYSTORE_HOMEPAGE]";
    std::string FACEBOOK_ID = "[YOUR_FACEBOOK_ID]";
    std::string TWITTER_NAME = "[YOUR_TWITTER_NAME]";
    std::string SUPPORT_EMAIL = "[YOUR_SUPPORT_EMAIL]";
    std::string FACEBOOK_LINK = "https://social.example/";
    std::string TWITTER_LINK = "https://posts.example/";

    // Schedules the reminder 24 h 1 min from the device's local time now, when notifications are
    // available; the badge it carries is one above the icon's badge at this moment.
    void ScheduleLocalNotification();

    static constexpr const char* kReminderTitle = "Vorthanix";
    static constexpr const char* kReminderSubtitle = "Pyrrhavel";
    static constexpr const char* kReminderBody = "Your dragon is awake";

protected:
    void CreationStep() override;
    void FirstActivation() override;

private:
    static inline engine::Ref<AppInfo> s_Instance;
    // Put back at the start values when a run begins and ends.
    static const engine::ClassState s_classState;
};

}  // namespace _Vantor
