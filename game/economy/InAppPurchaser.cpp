/*
 * Passes purchase requests to the store and pays out when the store reports back. Purchase and
 * RestorePurchase pay nothing themselves; payment hangs on the store's PurchaseCompleted event,
 * which is handled while the component is enabled. OnPurchaseCompleted sorts the product by name:
 * spins first, then the ad removal, then the packs in coinPacks.
 */
#include "game/economy/InAppPurchaser.h"

#include "engine/base/EventJournal.h"
#include "game/core/SoundManager.h"
#include "game/economy/ProfileWallets.h"
#include "platform/ads/Advertising.h"
#include "platform/purchases/Store.h"

namespace _Vantor {

namespace {
// Takes a pointer to the member, so the clip is read from the manager after its null test and
// callers need no test of their own.
void Play(Sound SoundManager::*clip) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->*clip);
}
bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}
}  // namespace

// Each Add here has its Remove in DisableStep, with the same object and method. If one were left
// out, the next enabling could add the handler again and pay a purchase twice.
void InAppPurchaser::EnableStep() {
    PersistentSingleton::EnableStep();
    platform::Store& store = platform::Purchases();
    store.PurchaseCompleted.Add(this, &InAppPurchaser::OnPurchaseCompleted);
    store.RestoreCompleted.Add(this, &InAppPurchaser::OnRestoreCompleted);
}

void InAppPurchaser::DisableStep() {
    platform::Store& store = platform::Purchases();
    store.PurchaseCompleted.Remove(this, &InAppPurchaser::OnPurchaseCompleted);
    store.RestoreCompleted.Remove(this, &InAppPurchaser::OnRestoreCompleted);
    PersistentSingleton::DisableStep();
}

void InAppPurchaser::Purchase(std::string productName) {
    platform::Store& store = platform::Purchases();
    if (store.IsStoreInitialized())
        store.Purchase(productName);
    else
        store.ShowNativeAlert("Service Unavailable", "Please check your internet connection.");
    Play(&SoundManager::button);
}

void InAppPurchaser::RestorePurchase() {
    platform::Store& store = platform::Purchases();
    if (store.IsStoreInitialized())
        store.RestorePurchases();
    else
        store.ShowNativeAlert("Service Unavailable", "Please check your internet connection.");
    Play(&SoundManager::button);
}

void InAppPurchaser::OnRestoreCompleted() {
    platform::Purchases().ShowNativeAlert("Restore Completed",
                                          "Your in-app purchases were restored successfully.");
}

// Matches part of the name, capitals included, and tests "Spins" first. "Gems_100" goes to gems,
// "gems_100" to coins, and a name with both words to spins.
economy::Wallet InAppPurchaser::PaidWallet(const std::string& productName) {
    if (Contains(productName, "Spins")) return economy::Wallet::Spins;
    return Contains(productName, "Gems") ? economy::Wallet::Gems : economy::Wallet::Coins;
}

void InAppPurchaser::CompletePurchase() {
    OnCompletePurchase.Invoke();
    engine::events::Note("OnCompletePurchase");
}

void InAppPurchaser::OnPurchaseCompleted(std::string productName) {
    if (PaidWallet(productName) == economy::Wallet::Spins) {
        // A spins product pays spins only, even when it is also one of the packs.
        if (!coinPacks.empty())
            economy::AddToWallet(economy::Wallet::Spins, coinPacks.back().coinValue, "InAppPurchaser");
        CompletePurchase();
    } else if (productName == removeAds) {
        // Raises no OnCompletePurchase, since no wallet is paid.
        platform::Ads().RemoveAds();
    } else {
        for (const CoinPack& pack : coinPacks) {
            // The name must match in full, and the break ends the search, so a name listed twice
            // is paid from its first entry.
            if (pack.productName != productName) continue;
            economy::AddToWallet(PaidWallet(pack.productName), pack.coinValue, "InAppPurchaser");
            CompletePurchase();
            break;
        }
    }
    Play(&SoundManager::rewardSound);
}

namespace {
// Statics of one source file are set up in order of definition, so this record is registered
// before the class whose coinPacks field holds it.
const auto pack = engine::reflect::Register<InAppPurchaser::CoinPack>("_Vantor::InAppPurchaser::CoinPack")
                      .Field("productName", &InAppPurchaser::CoinPack::productName)
                      .Field("priceString", &InAppPurchaser::CoinPack::priceString)
                      .Field("coinValue", &InAppPurchaser::CoinPack::coinValue);
}  // namespace

const engine::reflect::Register<InAppPurchaser> InAppPurchaser::s_registration =
    engine::reflect::Register<InAppPurchaser>("_Vantor::InAppPurchaser")
        .Field("OnCompletePurchase", &InAppPurchaser::OnCompletePurchase)
        .Field("removeAds", &InAppPurchaser::removeAds)
        .Field("coinPacks", &InAppPurchaser::coinPacks)
        .Operation("Purchase", &InAppPurchaser::Purchase)
        .Operation("RestorePurchase", &InAppPurchaser::RestorePurchase);

}  // namespace _Vantor
