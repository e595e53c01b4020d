#pragma once
// Local notifications of the mobile-services package: the reminders the game schedules on the device, the
// ones already delivered, and the badge number on the app's icon.
#include <string>
#include <vector>

#include "platform/notifications/LocalDateTime.h"

namespace platform {

// What a notification shows.
struct NotificationContent {
    std::string title;
    std::string subtitle;
    std::string body;
    // The badge the app's icon takes when the notification is delivered.
    int badge = 0;
    bool operator==(const NotificationContent&) const = default;
};

struct ScheduledNotification {
    NotificationContent content;
    LocalDateTime due;
    bool operator==(const ScheduledNotification&) const = default;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;

    // Whether the service has been started and can schedule.
    virtual bool IsInitialized() const = 0;
    // Removes the delivered notifications of the app; the icon's badge stays.
    virtual void ClearAllDeliveredNotifications() = 0;
    virtual void CancelAllPendingLocalNotifications() = 0;
    virtual int GetApplicationIconBadgeNumber() = 0;
    virtual void SetApplicationIconBadgeNumber(int badge) = 0;
    // Schedules `content` for the device's local date and time `due`. Ignored (logged) when the service
    // is not initialised.
    virtual void ScheduleLocalNotification(const LocalDateTime& due, const NotificationContent& content) = 0;

    // Notifications scheduled and not yet delivered, in order of scheduling.
    virtual std::vector<ScheduledNotification> pending() = 0;
    virtual std::vector<ScheduledNotification> delivered() = 0;
};

}  // namespace platform
