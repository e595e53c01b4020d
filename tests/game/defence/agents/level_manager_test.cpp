// The defence level's state machine: intro, building, spawning, the outcome, home bases and income.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/EventJournal.h"
#include "engine/object/Scene.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/agents/TimedLevelIntro.h"
#include "tests/support/EngineFixture.h"

namespace {

using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;
using TowerDefense::Level::PlayerHomeBase;
using TowerDefense::Level::TimedLevelIntro;
using TowerDefense::Level::WaveManager;

// The manager's events, in order, by the names the journal gives them.
std::vector<std::string> Lines(const engine::EventRecorder& recorder) {
    std::vector<std::string> out;
    for (const engine::EventRecord& r : recorder.records()) {
        std::string line = r.name;
        // Arguments follow the name, each after a space, so a state change reads as the old state
        // and then the new one; an event without arguments is its bare name.
        for (const std::string& a : r.args)
            line += " " + a;
        out.push_back(line);
    }
    return out;
}

// Holds a scene with at most one level in it. The constructor loads an empty scene, MakeLevel
// builds a level there, and a test that needs a second level calls Reload in between.
class LevelManagerTest : public testing_support::EngineTest {
protected:
    LevelManagerTest() { Reload(); }

    // A fresh, empty level scene: the previous one and its manager go.
    void Reload() {
        // The counter gives each load a scene name of its own.
        LoadScene("Defence" + std::to_string(++m_loads), [](engine::Scene&) {});
        // The pointers belong to the scene that was just replaced; kept, they would end up in the
        // next level's list of home bases.
        bases.clear();
    }

    // The defaults describe the usual case, so a test names only what differs from it.
    struct Options {
        bool withIntro = false;
        int homeBases = 2;
        bool alwaysGainCurrency = false;
    };
    // Builds the level in the order its start needs: the home bases first and already active, then
    // the level object, inactive until its components, currency, bases and intro are all set. What
    // is assigned after the activation misses the level's creation step.
    LevelManager& MakeLevel(const Options& options) {
        for (int i = 0; i < options.homeBases; ++i) {
            engine::SceneObject& base = scene().CreateObject("Base" + std::to_string(i), false);
            auto& health = base.AddComponent<PlayerHomeBase>();
            // 10 health for each base, so the default pair adds up to 20.
            health.configuration.maxHealth = health.configuration.startingHealth = 10;
            base.SetActive(true);
            bases.push_back(&health);
        }
        engine::SceneObject& object = scene().CreateObject("Level", false);
        // Added before the level manager on the same object, which works with it to run the waves.
        waves = &object.AddComponent<WaveManager>();
        LevelManager& level = object.AddComponent<LevelManager>();
        level.startingCurrency = 100;
        level.currencyGainer.constantCurrencyAddition = 5;
        level.currencyGainer.constantCurrencyGainRate = 2;
        level.alwaysGainCurrency = options.alwaysGainCurrency;
        for (PlayerHomeBase* base : bases)
            level.homeBases.emplace_back(base);
        if (options.withIntro) {
            // Without an intro the pointer stays unset, and the level goes straight to building.
            level.intro = &scene().CreateObject("Intro").AddComponent<TimedLevelIntro>();
        }
        // Runs the creation step of the wave manager and the level manager, with everything above
        // in place.
        object.SetActive(true);
        return level;
    }

    std::vector<PlayerHomeBase*> bases;
    WaveManager* waves = nullptr;

private:
    int m_loads = 0;
};

TEST_F(LevelManagerTest, WithoutAnIntroTheLevelIsBuildingAtOnceAndATimedIntroTakesFiveSeconds) {
    EXPECT_EQ(MakeLevel({}).levelState(), LevelState::Building);

    Reload();
    LevelManager& level = MakeLevel({.withIntro = true});
    EXPECT_EQ(level.levelState(), LevelState::Intro);
    // 4.9 and then 5.1 seconds in total enclose the intro's length of five.
    RunSeconds(4.9);
    EXPECT_EQ(level.levelState(), LevelState::Intro);
    RunSeconds(0.2);
    EXPECT_EQ(level.levelState(), LevelState::Building);
}

TEST_F(LevelManagerTest, SpawningCompletedWithNoEnemiesWinsInTheSameCall) {
    LevelManager& level = MakeLevel({});
    // Created after the level, so it leaves out the events of the level's own start.
    engine::EventRecorder recorder;
    level.BuildingCompleted();  // no waves: spawning is complete at once
    EXPECT_EQ(level.levelState(), LevelState::Win);
    // With no waves and no enemies, one call runs through three state changes, and levelCompleted
    // comes after the change to Win.
    EXPECT_EQ(Lines(recorder),
              (std::vector<std::string>{"levelStateChanged Building SpawningEnemies",
                                        "levelStateChanged SpawningEnemies AllEnemiesSpawned",
                                        "levelStateChanged AllEnemiesSpawned Win", "levelCompleted"}));
}

TEST_F(LevelManagerTest, TheLevelIsWonWhenTheLastOfThreeAgentsLeavesNotBefore) {
    LevelManager& level = MakeLevel({});
    std::vector<int> counts;
    level.numberOfEnemiesChanged.Add(this, [&counts](int n) { counts.push_back(n); });
    // The enemies are counted before building ends; with a count of zero, BuildingCompleted would
    // win the level on the spot.
    for (int i = 0; i < 3; ++i)
        level.IncrementNumberOfEnemies();
    level.BuildingCompleted();
    // Spawning is over, but three enemies remain, so the level waits here. Each removal is then a
    // chance to win, and only the one that reaches zero takes it.
    EXPECT_EQ(level.levelState(), LevelState::AllEnemiesSpawned);
    level.DecrementNumberOfEnemies();
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(level.levelState(), LevelState::AllEnemiesSpawned);
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(level.levelState(), LevelState::Win);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 2, 1, 0}));
}

TEST_F(LevelManagerTest, MoreRemovalsThanSpawnsReportTheNegativeCountThenResetIt) {
    LevelManager& level = MakeLevel({});
    std::vector<int> counts;
    level.numberOfEnemiesChanged.Add(this, [&counts](int n) { counts.push_back(n); });
    // The event goes out with -1 before the count is set back to 0, so a listener has to expect a
    // negative number.
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(counts, (std::vector<int>{-1}));
    EXPECT_EQ(level.numberOfEnemies(), 0);
    EXPECT_TRUE(
        logs.Contains("[LEVEL] There should never be a negative number of enemies. Something broke!"));
    // A count of zero wins only after spawning has finished; during building it changes nothing.
    EXPECT_EQ(level.levelState(), LevelState::Building);
}

TEST_F(LevelManagerTest, TheFirstOfTwoHomeBasesFallingOnlyCountsTheSecondLosesTheLevel) {
    LevelManager& level = MakeLevel({});
    EXPECT_EQ(level.numberOfHomeBases(), 2);
    EXPECT_FLOAT_EQ(level.GetAllHomeBasesHealth(), 20);
    engine::EventRecorder recorder;
    // Takes the health of the first base to zero. The level goes on as long as another base
    // stands.
    bases[0]->Kill();
    EXPECT_EQ(Lines(recorder), (std::vector<std::string>{"homeBaseDestroyed"}));
    EXPECT_EQ(level.numberOfHomeBasesLeft(), 1);
    EXPECT_EQ(level.levelState(), LevelState::Building);
    bases[1]->Kill();
    // The recorder is not cleared, so the first base's event is still at the front. For the second
    // base the order is its destruction, the change to Lose, then levelFailed.
    EXPECT_EQ(Lines(recorder), (std::vector<std::string>{"homeBaseDestroyed", "homeBaseDestroyed",
                                                         "levelStateChanged Building Lose", "levelFailed"}));
    EXPECT_TRUE(level.isGameOver());
    EXPECT_FLOAT_EQ(level.GetAllHomeBasesHealth(), 0);
}

TEST_F(LevelManagerTest, ALostLevelIsNotWonAfterwards) {
    LevelManager& level = MakeLevel({.homeBases = 1});
    bases[0]->Kill();
    // Brings the count below zero and back to 0 after the loss; a count of zero must not reopen
    // the question of the outcome.
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(level.levelState(), LevelState::Lose);
    // Waves started after the loss (with no waves, spawning is over at once) do not turn it into a win.
    engine::EventRecorder recorder;
    level.BuildingCompleted();
    // Not even a state change is raised, so listeners never see a lost level start spawning.
    EXPECT_TRUE(Lines(recorder).empty());
    EXPECT_EQ(level.levelState(), LevelState::Lose);
}

// Income of 5 at rate 2: every 0.5 s, from the start only when always gaining.
struct IncomeCase {
    bool alwaysGainCurrency;
    bool startWaves;
    // Two payments of 5 on top of 100 give 110; without income it stays at 100.
    int expectedAfterOneSecond;
};

TEST_F(LevelManagerTest, PassiveIncomeAddsFiveEveryHalfSecondOnceSpawning) {
    // Income needs one of two things: waves that have started, or alwaysGainCurrency. The first
    // case has neither.
    const std::vector<IncomeCase> cases = {{false, false, 100}, {false, true, 110}, {true, false, 110}};
    for (const IncomeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.alwaysGainCurrency) + " " + std::to_string(c.startWaves));
        Reload();
        LevelManager& level = MakeLevel({.homeBases = 1, .alwaysGainCurrency = c.alwaysGainCurrency});
        if (c.startWaves) {
            // A base keeps the level from being won at once, so it stays in a spawning state.
            level.IncrementNumberOfEnemies();
            // With an enemy counted the level stops at AllEnemiesSpawned, and income keeps running
            // in that state.
            level.BuildingCompleted();
        }
        // The handler below refers to this vector, which lasts for one case only. Reload replaces
        // the level before the next case can bring any income.
        std::vector<int> gains;
        level.currencyGainer.currencyChanged.Add(
            this, [&gains](TowerDefense::Economy::CurrencyChangeInfo i) { gains.push_back(i.difference); });
        // Just short of the first payment at 0.5 s. The next wait ends at 1.05 s, after the
        // payments at 0.5 and 1.0 and well before the one at 1.5.
        RunSeconds(0.45);
        EXPECT_EQ(level.currency()->currentCurrency(), 100);
        RunSeconds(0.6);
        EXPECT_EQ(level.currency()->currentCurrency(), c.expectedAfterOneSecond);
        // Each payment raises its own event: (110 - 100) / 5 = 2, and none in the case without
        // income.
        EXPECT_EQ(gains.size(), std::size_t((c.expectedAfterOneSecond - 100) / 5));
    }
}

TEST_F(LevelManagerTest, ANegativeIncomeRateIsNamedAndTheLevelStillStarts) {
    // Set before the level's creation step, through a level built by hand.
    engine::SceneObject& object = scene().CreateObject("Level", false);
    object.AddComponent<WaveManager>();
    LevelManager& level = object.AddComponent<LevelManager>();
    level.startingCurrency = 10;
    level.currencyGainer.constantCurrencyGainRate = -2;
    level.alwaysGainCurrency = true;
    object.SetActive(true);
    EXPECT_TRUE(logs.Contains("[LEVEL] Level has a negative currencyGainRate (-2): no passive income"));
    EXPECT_EQ(level.levelState(), LevelState::Building);
    // Four periods at a rate of 2, so a rate taken without its sign would have added money by now.
    RunSeconds(2);
    EXPECT_EQ(level.currency()->currentCurrency(), 10);
}

TEST(CurrencyGainer, ANegativeRateIsRefusedAndTheOldPeriodStays) {
    Core::Economy::Currency currency(0);
    TowerDefense::Economy::CurrencyGainer gainer;
    // 3 units at a rate of 2 per second, so one payment every 0.5 s.
    gainer.Initialize(currency, 3, 2);
    EXPECT_THROW(gainer.UpdateGainRate(-1), std::out_of_range);
    // The refused rate is still written to the field; only the timer keeps its period. After the
    // exception the field therefore does not tell how often the gainer pays.
    EXPECT_EQ(gainer.constantCurrencyGainRate, -1);
    gainer.Tick(0.5f);
    EXPECT_EQ(currency.currentCurrency(), 3);
    // A rate of 0 is accepted and stops the income, as the hundred one-second ticks show.
    gainer.UpdateGainRate(0);
    for (int i = 0; i < 100; ++i)
        gainer.Tick(1);
    EXPECT_EQ(currency.currentCurrency(), 3);
}

}  // namespace
