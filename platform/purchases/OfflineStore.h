#pragma once
// A store without a network. It is initialised with the platform services. How purchases complete is
// chosen when the store is made: in a window at once; in scripts and tests they wait until Complete()
// names them, so scripts decide.
// A completion is only ever reported for a product that was asked for, once per request.
#include <string>
#include <vector>

#include "platform/purchases/Store.h"

namespace platform {

class OfflineStore : public Store {
public:
    enum class Completion { Scripted, AtOnce };
    explicit OfflineStore(Completion completion = Completion::Scripted) : m_completion(completion) {}

    void Initialize() override { m_initialized = m_available; }
    bool IsStoreInitialized() const override { return m_initialized; }
    void Purchase(const std::string& productName) override;
    void RestorePurchases() override;
    void ShowNativeAlert(const std::string& title, const std::string& message) override;
    void RequestTrackingAuthorization(std::function<void(int status)> onStatus) override;

    // What scripts and tests control and see.
    // false: the store cannot be reached (and stops being initialised); true: it is initialised.
    void SetAvailable(bool available);
    // Completes the oldest pending purchase of `productName`; false when none is pending.
    bool Complete(const std::string& productName);
    const std::vector<std::string>& pendingPurchases() const { return m_pending; }
    // "title: message" of every alert shown, oldest first.
    const std::vector<std::string>& alertsShown() const { return m_alerts; }
    int trackingRequests() const { return m_trackingRequests; }

private:
    Completion m_completion;
    bool m_available = true;
    bool m_initialized = false;
    std::vector<std::string> m_pending;
    std::vector<std::string> m_alerts;
    int m_trackingRequests = 0;
};

// The offline store when it is the one in use, else nullptr.
OfflineStore* OfflineStoreInUse();

}  // namespace platform
