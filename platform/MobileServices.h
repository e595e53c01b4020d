#pragma once
// The mobile-services package as the game reaches it. Each service is the one installed, else the local
// implementation over the running engine's data folder and wall clock (made again when the data folder
// changes, so every run of the engine on a fresh folder starts clean).
#include <memory>

#include "platform/notifications/Notifications.h"

namespace platform {

class MobileServices {
public:
    static NotificationService& notifications();
    // Replaces the notification service (nullptr: back to the local one).
    static void InstallNotifications(std::unique_ptr<NotificationService> service);
};

}  // namespace platform
