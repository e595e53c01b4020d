// The runner's score against the stored best score, and its coin total: both persistent single
// instances over the settings store.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/Scene.h"
#include "game/runner/CoinManager.h"
#include "game/runner/ScoreManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using _Vantor::CoinManager;
using _Vantor::ScoreManager;

// Records what the three events announce, in order, so a test can compare the values raised with
// the managers' fields and with the settings store.
class ScoreAndCoinsTest : public testing_support::EngineTest {
protected:
    ScoreAndCoinsTest() {
        ScoreManager::ScoreUpdated.Add(this, [this](std::int32_t s) { scores.push_back(s); });
        ScoreManager::HighscoreUpdated.Add(this, [this](std::int32_t h) { highscores.push_back(h); });
        CoinManager::CoinsUpdated.Add(this, [this](std::int32_t c) { coins.push_back(c); });
    }
    // The events belong to the manager classes and not to this object. Handlers left behind would
    // write into the vectors of a destroyed fixture when a later test raises them.
    ~ScoreAndCoinsTest() override {
        ScoreManager::ScoreUpdated.RemoveAll(this);
        ScoreManager::HighscoreUpdated.RemoveAll(this);
        CoinManager::CoinsUpdated.RemoveAll(this);
    }
    // The frame lets the manager start and read the store, so values that should be loaded have to
    // be stored before this call.
    template <typename T>
    T& Add(const char* name) {
        auto& manager = scene().CreateObject(name).AddComponent<T>();
        RunFrames(1);
        return manager;
    }
    // The fallback of -999 tells a key that was never written from a stored 0.
    int Stored(const char* key) { return engine().settings().GetInt(key, -999); }

    std::vector<std::int32_t> scores, highscores, coins;
};

TEST_F(ScoreAndCoinsTest, ARunAboveTheStoredBestStoresItAndTheNextRunStartsAtZero) {
    engine().settings().SetInt(ScoreManager::HIGHSCORE, 10);
    auto& manager = Add<ScoreManager>("ScoreManager");
    EXPECT_EQ(manager.HighScore, 10);
    // The stored best is 10, so the points up to 10 change nothing but the score. The eleventh and
    // twelfth beat it, which is why two best scores are announced against twelve score updates.
    for (int i = 0; i < 12; ++i)
        manager.AddScore(1);
    EXPECT_EQ(manager.Score, 12);
    EXPECT_TRUE(manager.HasNewHighScore);
    EXPECT_EQ(Stored("HIGHSCORE"), 12);
    EXPECT_EQ(highscores, (std::vector<std::int32_t>{11, 12}));
    EXPECT_EQ(scores.size(), 12u);

    // Reset clears the run's score and its new-best flag but keeps the best score, so the next run
    // is measured against 12.
    manager.Reset();
    EXPECT_EQ(manager.Score, 0);
    EXPECT_EQ(manager.HighScore, 12);
    EXPECT_FALSE(manager.HasNewHighScore);
    manager.AddScore(5);
    EXPECT_FALSE(manager.HasNewHighScore) << "5 does not beat 12";
    EXPECT_EQ(Stored("HIGHSCORE"), 12);
}

TEST_F(ScoreAndCoinsTest, ALowerOrEqualHighScoreIsIgnored) {
    auto& manager = Add<ScoreManager>("ScoreManager");
    // Only the first 7 is above the best so far. The equal 7 and the lower 3 raise no event and
    // leave the store alone.
    manager.UpdateHighScore(7);
    manager.UpdateHighScore(7);
    manager.UpdateHighScore(3);
    EXPECT_EQ(manager.HighScore, 7);
    EXPECT_EQ(highscores, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(Stored("HIGHSCORE"), 7);
}

TEST_F(ScoreAndCoinsTest, CoinsStartFromTheStoreOrTheInitialTotalAndHaveNoLowerBound) {
    // Created inactive so that initialCoins is set before the manager starts and picks its first
    // total.
    auto& object = scene().CreateObject("CoinManager", false);
    auto& manager = object.AddComponent<CoinManager>();
    manager.initialCoins = 3;
    object.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(manager.Coins(), 3) << "nothing stored yet";
    // 3 - 5 gives -2 and adding 10 gives 8. The event carries the new total, not the change, and
    // the starting 3 is not announced.
    manager.RemoveCoins(5);
    EXPECT_EQ(manager.Coins(), -2);
    manager.AddCoins(10);
    EXPECT_EQ(coins, (std::vector<std::int32_t>{-2, 8}));
    EXPECT_EQ(Stored("DRELK_COINS"), 8);
    manager.initialCoins = 100;
    // Reset reads the stored 8 again. The 100 would count only if nothing were stored.
    manager.Reset();
    EXPECT_EQ(manager.Coins(), 8) << "a stored total wins over initialCoins";
}

TEST_F(ScoreAndCoinsTest, TheFirstManagersSurviveSceneChangesAndTheCopiesOfANewSceneRemoveThemselvesAtOnce) {
    auto& score = Add<ScoreManager>("ScoreManager");
    auto& coin = Add<CoinManager>("CoinManager");
    score.AddScore(4);
    // The new scene brings its own managers, as a reloaded scene would. The first ones stay the
    // instances, and their addresses are compared to prove it.
    LoadScene("Next", [](engine::Scene& next) {
        next.CreateObject("ScoreManager").AddComponent<ScoreManager>();
        next.CreateObject("CoinManager").AddComponent<CoinManager>();
    });
    EXPECT_EQ(ScoreManager::Instance(), &score);
    EXPECT_EQ(CoinManager::Instance(), &coin);
    EXPECT_EQ(scene().Find("ScoreManager"), nullptr) << "the copy of the new scene is gone";
    // The scene change zeroes the score of 4, while the best score it set survives in the same
    // component.
    EXPECT_EQ(score.Score, 0) << "a new runner scene starts at 0";
    EXPECT_EQ(score.HighScore, 4);
}

}  // namespace
