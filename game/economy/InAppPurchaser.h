#pragma once
// The purchase broker: asks the store for a product by name and, when the store reports it bought, pays
// the matching pack into the profile (gems when the pack's name says "Gems", else coins), spins for a
// spins product, or removes the ads.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event/EventList.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Singleton.h"
#include "game/economy/ProfileWallets.h"

namespace _Vantor {

class InAppPurchaser : public Core::Utilities::PersistentSingleton<InAppPurchaser> {
public:
    struct CoinPack {
        std::string productName;
        std::string priceString;
        std::int32_t coinValue = 0;
    };

    // Raised after a pack has been paid.
    engine::EventList<> OnCompletePurchase;
    std::string removeAds = "Remove_Ads";
    // The shop's order; the last entry gives the amount of a spins product.
    std::vector<CoinPack> coinPacks;

    static InAppPurchaser* Instance() { return instance(); }
    // The wallet a product pays into, told by its name: spins, gems, else coins.
    static economy::Wallet PaidWallet(const std::string& productName);

    void Purchase(std::string productName);
    void RestorePurchase();

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    // Raises OnCompletePurchase once a pack has been paid.
    void CompletePurchase();
    void OnPurchaseCompleted(std::string productName);
    void OnRestoreCompleted();

    static const engine::reflect::Register<InAppPurchaser> s_registration;
};

}  // namespace _Vantor
