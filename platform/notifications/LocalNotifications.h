#pragma once
// The notification service of a device without a notification centre: pending and delivered
// notifications and the icon's badge live in one JSON file of the data folder, so that they outlive a run.
// A pending notification is delivered once the wall clock passes its due time; delivery sets the icon's
// badge to the notification's badge. The file is read before and written after every operation, so two
// services on one folder see the same state. An unreadable file is logged and treated as empty.
#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/notifications/Notifications.h"

namespace platform {

class LocalNotifications : public NotificationService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    LocalNotifications(std::filesystem::path file, Clock clock, bool initialized = true);

    // Stands for the mobile-services package being started or not.
    void SetInitialized(bool initialized) { m_initialized = initialized; }

    bool IsInitialized() const override { return m_initialized; }
    void ClearAllDeliveredNotifications() override;
    void CancelAllPendingLocalNotifications() override;
    int GetApplicationIconBadgeNumber() override;
    void SetApplicationIconBadgeNumber(int badge) override;
    void ScheduleLocalNotification(const LocalDateTime& due, const NotificationContent& content) override;
    std::vector<ScheduledNotification> pending() override;
    std::vector<ScheduledNotification> delivered() override;

private:
    struct State {
        int badge = 0;
        std::vector<ScheduledNotification> pending;
        std::vector<ScheduledNotification> delivered;
    };
    // The stored state with every notification that came due moved to the delivered ones.
    State Load() const;
    void Save(const State& state) const;

    std::filesystem::path m_file;
    Clock m_clock;
    bool m_initialized;
};

}  // namespace platform
