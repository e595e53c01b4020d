#pragma once
// The mobile-services package as the game reaches it: the service the running engine's front-end
// installed, else the local implementation over its data folder and wall clock (made on first use).
#include <memory>

#include "platform/notifications/Notifications.h"

namespace engine {
class Engine;
}

namespace platform {

class MobileServices {
public:
    static NotificationService& notifications();
    // Replaces the running engine's notification service (nullptr: back to the local one).
    static void InstallNotifications(std::unique_ptr<NotificationService> service);
    // The local notifications kept in `running`'s data folder, on its wall clock.
    static std::unique_ptr<NotificationService> LocalNotificationsOf(engine::Engine& running);
};

}  // namespace platform
