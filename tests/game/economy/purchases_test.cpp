// Purchases: the broker's payments by product, the shop list, the purchase button, promotions and the
// premium-features start-up.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "game/economy/InAppPurchaser.h"
#include "game/economy/PremiumFeaturesManager.h"
#include "game/economy/Promotions.h"
#include "game/economy/StoreUIController.h"
#include "platform/ads/LocalAds.h"
#include "platform/purchases/OfflineStore.h"
#include "tests/game/economy/MenuFixture.h"

namespace {

using _Vantor::InAppPurchaser;

// A purchase has two halves here. The purchaser places a request, which waits in the offline
// store, and Complete plays the store's answer that leads to the payment. Tests can therefore look
// at the state between the two.
class PurchaseTest : public testing_support::MenuTest {
protected:
    // The set-up is in the constructor, not in SetUp, so PromotionTest can override SetUp to load
    // a menu and still get the store and the purchaser.
    PurchaseTest() {
        store().Initialize();
        broker = &scene().CreateObject("Purchaser").AddComponent<InAppPurchaser>();
        broker->coinPacks = {{"Gems_100", "$0.99", 100},
                             {"Coins_100", "$0.99", 100},
                             {"Coins_5000", "$4.99", 5000},
                             {"Spins_10", "$1.99", 10}};
        // The counter tells a completed pack apart from a product that goes through without
        // raising the event.
        broker->OnCompletePurchase.AddHandler(this, [this] { ++completions; });
        profile().SetCoinsCurrency(0);
        profile().SetGemsCurrency(0);
        profile().SetSpinCurrency(0);
    }
    platform::OfflineStore& store() { return *platform::OfflineStoreInUse(); }
    // The result of Complete is ignored on purpose to let the table include products that pay
    // nothing.
    void Buy(const std::string& product) {
        broker->Purchase(product);
        store().Complete(product);
    }
    InAppPurchaser* broker = nullptr;
    int completions = 0;
};

// The product decides which balance grows, and the other two must stay at zero. Remove_Ads and a
// product outside the pack list pay nothing and do not raise the completion event.
TEST_F(PurchaseTest, CompletedProductsPayByTheTable) {
    struct Case {
        const char* product;
        int coins, gems, spins, completions;
    };
    for (const Case c :
         {Case{"Gems_100", 0, 100, 0, 1}, Case{"Coins_100", 100, 0, 0, 1}, Case{"Spins_10", 0, 0, 10, 1},
          Case{"Remove_Ads", 0, 0, 0, 0}, Case{"Unknown_Pack", 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.product);
        profile().SetCoinsCurrency(0);
        profile().SetGemsCurrency(0);
        profile().SetSpinCurrency(0);
        // The counter belongs to the fixture and would otherwise add up over the rows.
        completions = 0;
        Buy(c.product);
        EXPECT_EQ(profile().coinsCurrency(), c.coins);
        EXPECT_EQ(profile().gemsCurrency(), c.gems);
        EXPECT_EQ(profile().spinCurrency(), c.spins);
        EXPECT_EQ(completions, c.completions);
    }
    // Remove_Ads was not the last row, so this also shows that its effect outlasts the purchase
    // that follows.
    EXPECT_TRUE(platform::Ads().IsAdRemoved());
}

TEST_F(PurchaseTest, NothingIsPaidBeforeTheStoreReportsThePurchase) {
    broker->Purchase("Coins_5000");
    EXPECT_EQ(profile().coinsCurrency(), 0);
    // The request is visible as pending while the balance is still zero. Completing it takes it
    // off the list, which is why a second Complete fails.
    EXPECT_EQ(store().pendingPurchases(), (std::vector<std::string>{"Coins_5000"}));
    EXPECT_FALSE(store().Complete("Gems_100"));  // never asked for
    EXPECT_TRUE(store().Complete("Coins_5000"));
    EXPECT_FALSE(store().Complete("Coins_5000"));  // one request, one payment
    EXPECT_EQ(profile().coinsCurrency(), 5000);
}

TEST_F(PurchaseTest, AnUnreachableStoreShowsTheAlertAndBuysNothing) {
    store().SetAvailable(false);
    broker->Purchase("Gems_100");
    broker->RestorePurchase();
    EXPECT_TRUE(store().pendingPurchases().empty());
    // Two calls were made, a purchase and a restore, and both must raise the same alert: hence two
    // copies of the text.
    EXPECT_EQ(store().alertsShown(),
              (std::vector<std::string>(2, "Service Unavailable: Please check your internet connection.")));
    store().SetAvailable(true);
    // The same call succeeds once the store is back, and it reports success although nothing was
    // bought before.
    broker->RestorePurchase();
    EXPECT_EQ(store().alertsShown().back(),
              "Restore Completed: Your in-app purchases were restored successfully.");
}

TEST_F(PurchaseTest, TheShopListsEveryPackInOrderAndItsButtonsBuy) {
    // The template is hidden and stays outside the list, so it does not count as an entry. The
    // copies in the list are read below through the same child names.
    engine::SceneObject& entry = scene().CreateObject("Entry", false);
    entry.CreateChild("CoinValue").AddComponent<engine::Text>();
    engine::SceneObject& button = entry.CreateChild("Button");
    button.AddComponent<engine::Button>();
    button.CreateChild("PriceString").AddComponent<engine::Text>();
    engine::SceneObject& list = scene().CreateObject("ProductList");
    auto& shop = scene().CreateObject("Shop").AddComponent<_Vantor::StoreUIController>();
    shop.entryTemplate = &entry;
    shop.productList = &list;
    RunFrames(1);

    const auto& entries = list.children();
    // The assertion must stop the test on a wrong size, because entries[2] is used further down.
    ASSERT_EQ(entries.size(), 4u);
    std::vector<std::string> shown;
    for (const auto& object : entries) {
        shown.push_back(
            object->FindChild("CoinValue")->GetComponent<engine::Text>()->text + " " +
            object->FindChild("Button")->FindChild("PriceString")->GetComponent<engine::Text>()->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"100 $0.99", "100 $0.99", "5000 $4.99", "10 $1.99"}));
    // Index 2 is the 5000-coin pack. Pressing a middle entry shows that a button buys its own
    // product and not the first or last one.
    entries[2]->FindChild("Button")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(store().pendingPurchases(), (std::vector<std::string>{"Coins_5000"}));
}

TEST_F(PurchaseTest, APurchaseButtonWaitsForTheStore) {
    store().SetAvailable(false);
    auto& iap = scene().CreateObject("IAP").AddComponent<IAPButton>();
    iap.rewardButton = &scene().CreateObject("BuyButton").AddComponent<engine::Button>();
    // The button starts locked, so the component itself has to unlock it once the store can be
    // reached.
    iap.rewardButton->interactable = false;
    RunSeconds(2.5);
    EXPECT_FALSE(iap.rewardButton->interactable);
    store().SetAvailable(true);
    // Just over a second must be enough to notice the store, so the component has to look again
    // about once a second or more often.
    RunSeconds(1.1);
    EXPECT_TRUE(iap.rewardButton->interactable);
    iap.Purchase("Gems_100");
    EXPECT_EQ(store().pendingPurchases(), (std::vector<std::string>{"Gems_100"}));
}

// The fixture adds a plain menu to the purchase set-up, so an offer can be followed from its
// window to the request in the store.
class PromotionTest : public PurchaseTest {
protected:
    // A call stands for one start of the game: it adds a new Promotions object and runs a frame.
    // Earlier objects stay in the scene. The order of the offers matters, because the index
    // decides what the buy button does.
    Promotions& StartPromotions() {
        engine::SceneObject& object = scene().CreateObject("Promotions");
        object.SetParent(&menu->sceneObject(), false);
        auto& promotions = object.AddComponent<Promotions>();
        promotions.promos = {
            {"No Ads", "Play without ads", ""}, {"Spins", "Ten spins", ""}, {"Shop", "Visit", ""}};
        promotions.mainMenu = menu;
        RunFrames(1);
        return promotions;
    }
    void SetUp() override {
        LoadMenu([](engine::Scene&, engine::SceneObject&) {});
    }
};

// The starts fall at hours 0, 24 and 47. The first is the day of install, the second shows an
// offer, and the third comes 23 hours after that offer and stays quiet.
TEST_F(PromotionTest, NoOfferOnTheDayOfInstallNorWithinADayOfTheLastOne) {
    StartPromotions();
    EXPECT_NE(CurrentPage(), window);
    engine().app().AdvanceClock(std::chrono::hours(24));
    StartPromotions();
    EXPECT_EQ(CurrentPage(), window);
    // The offer must be closed first; otherwise the window would still be open at the last check
    // and say nothing about the third start.
    decline->onClick.Invoke();
    engine().app().AdvanceClock(std::chrono::hours(23));
    StartPromotions();
    EXPECT_NE(CurrentPage(), window);
}

TEST_F(PromotionTest, EachStartADayLaterShowsOneOfTheOffers) {
    StartPromotions();
    for (int start = 0; start < 5; ++start) {
        engine().app().AdvanceClock(std::chrono::hours(24));
        StartPromotions();
        const std::string shown = WindowTexts();
        // Which offer comes up is not fixed, so one of the three complete texts has to match.
        EXPECT_TRUE(shown == "No Ads | Play without ads | BUY | Back" ||
                    shown == "Spins | Ten spins | BUY | Back" || shown == "Shop | Visit | BUY | Back")
            << shown;
        decline->onClick.Invoke();
        // The buy button is emptied between starts so that handlers of declined offers cannot pile
        // up on it.
        accept->onClick.RemoveAllHandlers();
    }
}

TEST_F(PromotionTest, TheOffersBuyOrOpenTheShop) {
    Promotions& promotions = StartPromotions();
    accept->onClick.RemoveAllHandlers();
    decline->onClick.RemoveAllHandlers();
    // Offer 2 leads to the shop page, while offers 0 and 1 request Remove_Ads and Spins_10. The
    // final list holds just those two, so opening the shop bought nothing.
    promotions.ShowPromo(2);
    accept->onClick.Invoke();
    EXPECT_EQ(CurrentPage(), shopPage);
    promotions.ShowPromo(0);
    accept->onClick.Invoke();
    promotions.ShowPromo(1);
    accept->onClick.Invoke();
    EXPECT_EQ(store().pendingPurchases(), (std::vector<std::string>{"Remove_Ads", "Spins_10"}));
}

TEST_F(PromotionTest, AnOfferPastTheThirdHasNoBuyHandler) {
    Promotions& promotions = StartPromotions();
    // With the button emptied beforehand, a handler found at the end could have come only from
    // ShowPromo(3).
    accept->onClick.RemoveAllHandlers();
    promotions.promos.push_back({"More", "Later", ""});
    promotions.ShowPromo(3);
    EXPECT_EQ(accept->onClick.handlerCount(), 0u);
    EXPECT_EQ(WindowTexts(), "More | Later | BUY | Back");
}

class PremiumFeaturesTest : public testing_support::EngineTest {};

// Two managers start in the same frame, yet tracking is requested once. The "Tracking" value of 1
// in the settings records that the question was asked.
TEST_F(PremiumFeaturesTest, ServicesStartAndTrackingIsAskedOncePerInstallation) {
    scene().CreateObject("Premium").AddComponent<_Vantor::PremiumFeaturesManager>();
    scene().CreateObject("Premium2").AddComponent<_Vantor::PremiumFeaturesManager>();
    RunFrames(1);
    EXPECT_TRUE(platform::Purchases().IsStoreInitialized());
    EXPECT_EQ(platform::OfflineStoreInUse()->trackingRequests(), 1);
    EXPECT_EQ(engine().settings().GetInt("Tracking"), 1);
}

}  // namespace
