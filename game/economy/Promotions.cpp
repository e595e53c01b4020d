/*
 * Connects shop buttons and timed offers to the purchase broker. IAPButton polls the store while
 * enabled and opens its button once the store is ready. Promotions picks a random offer on first
 * activation if its interval has passed, and the player's acceptance in the message window leads
 * to a purchase or to the shop.
 */
#include "game/economy/Promotions.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/loop/Engine.h"
#include "engine/object/SceneObject.h"
#include "game/economy/ModelWindowQuestion.h"
#include "game/economy/StoredTime.h"
#include "game/menu/TowerDefenseMainMenu.h"
#include "platform/purchases/Store.h"

namespace {
constexpr const char* kStoreCheck = "CheckStore";
}

void IAPButton::EnableStep() {
    engine::Component::EnableStep();
    // The check repeats until CheckStore or DisableStep cancels it by the same name, so both must
    // use kStoreCheck.
    CallLater(
        kStoreCheck, 1.0f, [this] { CheckStore(); }, 1.0f);
}

void IAPButton::DisableStep() {
    CancelCall(kStoreCheck);
    engine::Component::DisableStep();
}

// An early return leaves the repeating check running. Once the store is ready the check ends, even
// when no button is assigned.
void IAPButton::CheckStore() {
    if (!platform::Purchases().IsStoreInitialized()) return;
    if (engine::Button* button = rewardButton.get()) button->interactable = true;
    CancelCall(kStoreCheck);
}

// Without a broker the request is only logged and no purchase starts.
void IAPButton::Purchase(std::string productName) {
    if (_Vantor::InAppPurchaser* broker = _Vantor::InAppPurchaser::Instance())
        broker->Purchase(productName);
    else
        engine::log::Error("[UI] '{}' finds no purchase broker to buy \"{}\"", sceneObject().path(),
                           productName);
}

void IAPButton::RestorePurchase() {
    if (_Vantor::InAppPurchaser* broker = _Vantor::InAppPurchaser::Instance())
        broker->RestorePurchase();
    else
        engine::log::Error("[UI] '{}' finds no purchase broker to restore purchases", sceneObject().path());
}

void Promotions::FirstActivation() {
    engine::Component::FirstActivation();
    engine::Engine& engine = engine::Engine::Current();
    // The empty list is tested first, so an object without offers never reaches the interval call
    // and leaves the stored showing time alone.
    if (promos.empty() ||
        !economy::TakeIntervalIfPassed(engine.settings(), LAST_SHOWN_KEY, std::chrono::hours(intervalHours),
                                       engine.app().Now()))
        return;
    ShowPromo(engine::Random::Global().Range(0, static_cast<int>(promos.size())));
}

// The broker assigned in the scene takes precedence over the shared instance; with neither,
// nothing is bought.
void Promotions::Buy(const std::string& product) {
    if (_Vantor::InAppPurchaser* broker = purchaser.get())
        broker->Purchase(product);
    else if (_Vantor::InAppPurchaser* instance = _Vantor::InAppPurchaser::Instance())
        instance->Purchase(product);
}

void Promotions::ShowPromo(int promoNumber) {
    // ShowPromo can also be called by name with any number, so the range is checked here. The
    // negative test comes before the cast, which would turn -1 into a huge index.
    if (promoNumber < 0 || static_cast<std::size_t>(promoNumber) >= promos.size()) {
        engine::log::Warning("[UI] '{}' has no promotion {}", sceneObject().path(), promoNumber);
        return;
    }
    const Promo& promo = promos[static_cast<std::size_t>(promoNumber)];
    // The position in promos decides what accepting does, while the texts come from the entry.
    // Reordering the list therefore changes the texts but not the action: entry 0 buys
    // "Remove_Ads" whatever its title says. From entry 3 on, onAccept stays empty.
    std::function<void()> onAccept;
    // The answer may come after this component is gone, so the handlers hold a Ref and test it
    // instead of using a bare this.
    const engine::Ref<Promotions> self(this);
    if (promoNumber == 0)
        onAccept = [self] {
            if (self) self->Buy("Remove_Ads");
        };
    else if (promoNumber == 1)
        onAccept = [self] {
            if (self) self->Buy("Spins_10");
        };
    else if (promoNumber == 2)
        onAccept = [menu = mainMenu] { economy::ShowShop(menu.get()); };
    economy::AskInModelWindow(mainMenu.get(), mainMenu ? mainMenu->modelWindow.get() : nullptr,
                              {promo.promoTitleString, promo.promoBodyString, "BUY", "Back"}, onAccept,
                              economy::JustClose, "Promotions");
}

const engine::reflect::Register<IAPButton> IAPButton::s_registration =
    engine::reflect::Register<IAPButton>("IAPButton")
        .Field("rewardButton", &IAPButton::rewardButton)
        .Operation("Purchase", &IAPButton::Purchase)
        .Operation("RestorePurchase", &IAPButton::RestorePurchase);

namespace {
const auto promoRecord = engine::reflect::Register<Promo>("Promo")
                             .Field("promoTitleString", &Promo::promoTitleString)
                             .Field("promoBodyString", &Promo::promoBodyString)
                             .Field("promoSprite", &Promo::promoSprite);
}  // namespace

const engine::reflect::Register<Promotions> Promotions::s_registration =
    engine::reflect::Register<Promotions>("Promotions")
        .Field("promos", &Promotions::promos)
        .Field("mainMenu", &Promotions::mainMenu)
        .Field("purchaser", &Promotions::purchaser)
        .Field("intervalHours", &Promotions::intervalHours)
        .Operation("ShowPromo", &Promotions::ShowPromo);
