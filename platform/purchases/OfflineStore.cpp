#include "platform/purchases/OfflineStore.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"

namespace platform {

namespace {
struct StoreSlot {
    std::unique_ptr<Store> store;
    bool installed = false;
    std::filesystem::path folder;
};
StoreSlot& Slot() {
    static StoreSlot slot;
    return slot;
}
}  // namespace

Store& Purchases() {
    StoreSlot& slot = Slot();
    if (slot.installed) return *slot.store;
    const std::filesystem::path& folder = engine::Engine::Current().app().dataFolder();
    if (!slot.store || slot.folder != folder) {
        slot.store = std::make_unique<OfflineStore>();
        slot.folder = folder;
    }
    return *slot.store;
}

void InstallPurchases(std::unique_ptr<Store> store) {
    StoreSlot& slot = Slot();
    slot.installed = store != nullptr;
    slot.store = std::move(store);
    slot.folder.clear();
}

OfflineStore* OfflineStoreInUse() {
    return dynamic_cast<OfflineStore*>(&Purchases());
}

void OfflineStore::SetAvailable(bool available) {
    m_available = available;
    m_initialized = available;
}

void OfflineStore::Purchase(const std::string& productName) {
    if (!m_initialized) {
        engine::log::Warning("[STORE] The store is not initialised: \"{}\" not bought", productName);
        return;
    }
    engine::log::Info("[STORE] Purchase of \"{}\" asked for", productName);
    m_pending.push_back(productName);
    if (!engine::Engine::Current().app().headless()) Complete(productName);
}

bool OfflineStore::Complete(const std::string& productName) {
    const auto pending = std::find(m_pending.begin(), m_pending.end(), productName);
    if (pending == m_pending.end()) return false;
    m_pending.erase(pending);
    engine::log::Info("[STORE] Purchase of \"{}\" completed", productName);
    PurchaseCompleted.Raise(productName);
    return true;
}

void OfflineStore::RestorePurchases() {
    if (!m_initialized) return;
    // Nothing bought offline is kept by the store itself: a restore finds nothing new.
    RestoreCompleted.Raise();
}

void OfflineStore::ShowNativeAlert(const std::string& title, const std::string& message) {
    m_alerts.push_back(title + ": " + message);
    engine::log::Info("[ALERT] {}: {}", title, message);
}

void OfflineStore::RequestTrackingAuthorization(std::function<void(int status)> onStatus) {
    ++m_trackingRequests;
    // Offline there is nobody to track for: the answer is "denied".
    if (onStatus) onStatus(2);
}

}  // namespace platform
