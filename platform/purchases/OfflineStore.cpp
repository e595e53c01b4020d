/*
 * Keeps one store per running engine and stands in for a shop without a network. Callers reach it
 * through Purchases(), which installs an offline store if the engine has none. A purchase enters a
 * pending list and leaves it through Complete(), which raises PurchaseCompleted; the completion
 * mode decides whether that happens at once or waits for a caller.
 */
#include "platform/purchases/OfflineStore.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"

namespace platform {

Store& Purchases() {
    engine::Engine& running = engine::Engine::Current();
    if (Store* installed = running.findService<Store>()) return *installed;
    return *running.InstallService<Store>(std::make_unique<OfflineStore>());
}

void InstallPurchases(std::unique_ptr<Store> store) {
    engine::Engine::Current().InstallService(std::move(store));
}

OfflineStore* OfflineStoreInUse() {
    return dynamic_cast<OfflineStore*>(&Purchases());
}

void OfflineStore::SetAvailable(bool available) {
    // Both flags change together because Initialize() copies availability: after
    // SetAvailable(false), a later Initialize() leaves the store uninitialised.
    m_available = available;
    m_initialized = available;
}

void OfflineStore::Purchase(const std::string& productName) {
    if (!m_initialized) {
        engine::log::Warning("[STORE] The store is not initialised: \"{}\" not bought", productName);
        return;
    }
    engine::log::Info("[STORE] Purchase of \"{}\" asked for", productName);
    // Queued before completing, since Complete() reports only names it finds here. Two requests
    // for one product make two entries, each needing its own Complete().
    m_pending.push_back(productName);
    if (m_completion == Completion::AtOnce) Complete(productName);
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
