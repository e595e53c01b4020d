/*
 * Checks the rules of an integer balance: when a purchase goes through, when listeners are told
 * and what happens at the ends of the int range. Most cases change a balance and then compare it
 * with the raises a listener recorded. A raise follows each stored change that is not zero, so a
 * listener reads the new balance. The last test covers the small record that describes a change by
 * its two balances, their difference and its size.
 */
#include "game/data/Currency.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/data/CurrencyChangeInfo.h"

namespace {

using Core::Economy::Currency;

// A currency with a listener that counts the raises and keeps the balance each one saw.
struct WatchedCurrency {
    // The listener is added only after the balance has its starting value. It captures this
    // object's address, so a watched currency has to stay where it was built.
    explicit WatchedCurrency(int start) : currency(start) {
        currency.currencyChanged.Add(this, [this] { seen.push_back(currency.currentCurrency()); });
    }
    Currency currency;
    std::vector<int> seen;
};

TEST(Currency, StartsAtTheStartingAmountWithoutRaising) {
    Currency currency(250);
    EXPECT_EQ(currency.currentCurrency(), 250);
    EXPECT_EQ(Currency().currentCurrency(), 0);
}

TEST(Currency, ZeroChangesRaiseNothing) {
    WatchedCurrency w(50);
    w.currency.AddCurrency(0);
    // A purchase that costs nothing succeeds, but it takes the same silent path as adding zero.
    EXPECT_TRUE(w.currency.TryPurchase(0));
    EXPECT_EQ(w.currency.currentCurrency(), 50);
    EXPECT_TRUE(w.seen.empty());
}

TEST(Currency, EveryNonZeroChangeRaisesOnceAfterStoringTheBalance) {
    WatchedCurrency w(10);
    w.currency.AddCurrency(5);
    w.currency.AddCurrency(-20);
    // 10 + 5 is 15, and 15 - 20 is -5. AddCurrency does not stop at zero; a balance may become
    // negative.
    EXPECT_EQ(w.seen, (std::vector<int>{15, -5}));
}

TEST(Currency, TryPurchase) {
    struct Case {
        int balance, cost;
        bool bought;
        int after;
    };
    // A purchase needs a balance of at least the cost, so 30 buys 30 but not 31. Compared with
    // sign, -5 covers a cost of -10, and subtracting that cost raises the balance to 5.
    for (const Case& c : {Case{30, 30, true, 0}, Case{30, 31, false, 30}, Case{30, 12, true, 18},
                          Case{-5, 1, false, -5}, Case{-5, -10, true, 5}}) {
        WatchedCurrency w(c.balance);
        EXPECT_EQ(w.currency.TryPurchase(c.cost), c.bought) << c.balance << " - " << c.cost;
        EXPECT_EQ(w.currency.currentCurrency(), c.after);
        EXPECT_EQ(w.seen.size(), c.bought ? 1u : 0u);
    }
}

TEST(Currency, CanAffordIsASignedComparisonWithoutSideEffects) {
    WatchedCurrency w(0);
    w.currency.AddCurrency(-1);
    // Forgets the raise from going down to -1, so that the last check sees only what CanAfford
    // did. At -1 even a cost of 0 is out of reach.
    w.seen.clear();
    EXPECT_FALSE(w.currency.CanAfford(1));
    EXPECT_FALSE(w.currency.CanAfford(0));
    EXPECT_TRUE(w.currency.CanAfford(-1));
    EXPECT_TRUE(w.seen.empty());
}

TEST(Currency, StopsAtTheEndsOfThe32BitRangeInsteadOfWrapping) {
    Currency rich(INT_MAX - 1);
    rich.AddCurrency(10);
    EXPECT_EQ(rich.currentCurrency(), INT_MAX);

    Currency poor(INT_MIN + 1);
    poor.AddCurrency(-10);
    EXPECT_EQ(poor.currentCurrency(), INT_MIN);

    Currency any(5);
    // Subtracting INT_MIN from 5 would need 2147483653, more than an int holds, so the purchase
    // succeeds and the balance stops at INT_MAX.
    EXPECT_TRUE(any.TryPurchase(INT_MIN));
    EXPECT_EQ(any.currentCurrency(), INT_MAX);
}

TEST(CurrencyChangeInfo, HoldsBothBalancesAndTheDifference) {
    const TowerDefense::Economy::CurrencyChangeInfo info(10, 4);
    EXPECT_EQ(info.previousCurrency, 10);
    EXPECT_EQ(info.currentCurrency, 4);
    // The difference is the new balance minus the old one: 4 - 10 = -6.
    EXPECT_EQ(info.difference, -6);
    EXPECT_EQ(info.absoluteDifference, 6);

    const TowerDefense::Economy::CurrencyChangeInfo extreme(INT_MAX, INT_MIN);
    // The true difference of -4294967295 does not fit and stops at INT_MIN. The positive
    // counterpart of INT_MIN does not fit either, so the absolute value ends at INT_MAX.
    EXPECT_EQ(extreme.difference, INT_MIN);
    EXPECT_EQ(extreme.absoluteDifference, INT_MAX);
}

}  // namespace
