// Coins of a level and the simple level completion: paid into the profile, stars recorded.
#include <gtest/gtest.h>

#include <limits>

#include "game/level/Coin.h"
#include "game/level/Complet_Level.h"
#include "tests/game/level/ProfileFixture.h"

namespace {

class LevelRewardsTest : public testing_support::ProfileTest {};

TEST_F(LevelRewardsTest, EachCoinPickUpPaysTenCoins) {
    LoadScene("Level1", [](engine::Scene& s) { s.CreateObject("Coin").AddComponent<Coin>(); });
    auto* coin = scene().Find("Coin")->GetComponent<Coin>();
    // Amounts are compared with the balance before, so the test does not depend on what the
    // profile starts with.
    const int before = profile().coinsCurrency();
    coin->AddCoins();
    coin->AddCoins();
    // The same coin pays on each call, 2 x 10 = 20; it does not remember having been collected.
    EXPECT_EQ(profile().coinsCurrency(), before + 20);
}

TEST_F(LevelRewardsTest, CoinsStopAtTheTopOfTheirRange) {
    // Only 5 below the maximum, so adding 10 would overflow the 32-bit range. The sum must stop at
    // the maximum instead of wrapping to a negative balance.
    profile().SetCoinsCurrency(std::numeric_limits<std::int32_t>::max() - 5);
    Coin().AddCoins();
    EXPECT_EQ(profile().coinsCurrency(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(LevelRewardsTest, LevelCompleteRecordsTheStarsOfTheSceneLevelAndPaysTenEach) {
    // The scene's name decides the level: "Level2" is recorded in the profile under the key "2".
    LoadScene("Level2", [](engine::Scene& s) { s.CreateObject("Finish").AddComponent<Complet_Level>(); });
    const int before = profile().coinsCurrency();
    scene().Find("Finish")->GetComponent<Complet_Level>()->LevelComplete(3);
    // Three stars at 10 coins each make 30.
    EXPECT_EQ(profile().coinsCurrency(), before + 30);
    EXPECT_EQ(profile().GetStarsForLevel("2"), 3);
}

TEST_F(LevelRewardsTest, LevelCompleteOutsideAListedLevelWarnsAndPaysNothing) {
    LoadScene("Sandbox", [](engine::Scene& s) { s.CreateObject("Finish").AddComponent<Complet_Level>(); });
    const int before = profile().coinsCurrency();
    scene().Find("Finish")->GetComponent<Complet_Level>()->LevelComplete(3);
    EXPECT_EQ(profile().coinsCurrency(), before);
    EXPECT_TRUE(logs.Contains("[LEVEL] Scene Sandbox is not a listed level"));
}

// Built on the plain engine fixture, so no profile manager exists when the coin pays.
class LevelRewardsWithoutProfileTest : public testing_support::EngineTest {};

TEST_F(LevelRewardsWithoutProfileTest, ACoinWithoutAProfileWarnsInsteadOfFailing) {
    Coin().AddCoins();
    EXPECT_TRUE(logs.Contains("no profile manager"));
}

}  // namespace
