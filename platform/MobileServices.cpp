/*
 * Finds the notification service of the running engine and, when there is none, installs a local
 * one that keeps its data in a JSON file under the data folder.
 */
#include "platform/MobileServices.h"

#include "engine/loop/Engine.h"
#include "platform/notifications/LocalNotifications.h"

namespace platform {

NotificationService& MobileServices::notifications() {
    engine::Engine& running = engine::Engine::Current();
    if (NotificationService* installed = running.findService<NotificationService>()) return *installed;
    return *running.InstallService<NotificationService>(LocalNotificationsOf(running));
}

void MobileServices::InstallNotifications(std::unique_ptr<NotificationService> service) {
    engine::Engine::Current().InstallService(std::move(service));
}

std::unique_ptr<NotificationService> MobileServices::LocalNotificationsOf(engine::Engine& running) {
    // The clock callback holds the engine by reference, so it must not be called once that engine
    // is gone.
    return std::make_unique<LocalNotifications>(running.app().dataFolder() / "notifications.json",
                                                [&running] { return running.app().Now(); });
}

}  // namespace platform
