#include "platform/MobileServices.h"

#include <filesystem>

#include "engine/loop/Engine.h"
#include "platform/notifications/LocalNotifications.h"

namespace platform {

namespace {
struct Slot {
    std::unique_ptr<NotificationService> service;
    bool installed = false;
    std::filesystem::path folder;
};
Slot& NotificationSlot() {
    static Slot slot;
    return slot;
}
}  // namespace

NotificationService& MobileServices::notifications() {
    Slot& slot = NotificationSlot();
    if (slot.installed) return *slot.service;
    const std::filesystem::path folder = engine::Engine::Current().app().dataFolder();
    if (!slot.service || slot.folder != folder) {
        slot.folder = folder;
        slot.service = std::make_unique<LocalNotifications>(
            folder / "notifications.json", [] { return engine::Engine::Current().app().Now(); });
    }
    return *slot.service;
}

void MobileServices::InstallNotifications(std::unique_ptr<NotificationService> service) {
    Slot& slot = NotificationSlot();
    slot.installed = service != nullptr;
    slot.service = std::move(service);
    slot.folder.clear();
}

}  // namespace platform
