#pragma once
// In-app purchases of the mobile-services package, with the package's other services the shop relies on:
// starting the services, native alerts and the tracking-permission request.
#include <functional>
#include <memory>
#include <string>

#include "engine/event/Event.h"

namespace platform {

class Store {
public:
    virtual ~Store() = default;

    // Starts the platform services (the store among them).
    virtual void Initialize() = 0;
    virtual bool IsStoreInitialized() const = 0;
    // Asks to buy `productName`; a bought product is reported by PurchaseCompleted.
    virtual void Purchase(const std::string& productName) = 0;
    // Asks to restore earlier purchases; reported by RestoreCompleted.
    virtual void RestorePurchases() = 0;
    virtual void ShowNativeAlert(const std::string& title, const std::string& message) = 0;
    // Asks the player's permission to track; `onStatus` receives the answer.
    virtual void RequestTrackingAuthorization(std::function<void(int status)> onStatus) = 0;

    // The product name of a completed purchase.
    engine::Event<std::string> PurchaseCompleted;
    engine::Event<> RestoreCompleted;
};

// The store the running engine's front-end installed (none: a scripted offline one, made on first use).
Store& Purchases();
// Replaces the running engine's store (nullptr: a fresh scripted offline one at the next use).
void InstallPurchases(std::unique_ptr<Store> store);

}  // namespace platform
