// The dragon level's state machine: enemy count, outcome, event order and the game-state manager calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/Scene.h"
#include "engine/reflect/EventList.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerNew.h"
#include "tests/support/EngineFixture.h"

namespace {

using _Vantor::GameManager;
using _Vantor::GameState;

// Opens the protected state changes that nothing in a dragon level calls.
struct OpenLevelManager : LevelManagerNew {
    using LevelManagerNew::ChangeLevelState;
    using LevelManagerNew::IntroCompleted;
    using LevelManagerNew::OnSpawningCompleted;
};

// The level records its events as short strings, so a test can compare what was raised and in
// which order with one list.
class LevelManagerTest : public testing_support::EngineTest {
protected:
    LevelManagerTest() = default;

    // The object is created inactive so that the currency is set and the recorder attached before
    // the level is activated. Activating first would start the level without its currency and
    // could lose early events.
    OpenLevelManager& AddLevel(int startingCurrency = 0) {
        auto& object = scene().CreateObject("LevelManager", false);
        auto& level = object.AddComponent<OpenLevelManager>();
        level.startingCurrency = startingCurrency;
        object.SetActive(true);
        Record(level);
        return level;
    }
    GameManager& AddGameManager() { return scene().CreateObject("GameManager").AddComponent<GameManager>(); }

    // Every event of the level, in the order raised.
    void Record(LevelManagerNew& level) {
        // The fixture itself is the key of each subscription, the same key RemoveAll takes.
        level.levelCompleted.Add(this, [this] { events.push_back("completed"); });
        level.levelFailed.Add(this, [this] { events.push_back("failed"); });
        // Both states are written down, so a list shows where a change came from, as in "state
        // Intro>Win".
        level.levelStateChanged.Add(this, [this](MyLevelState before, MyLevelState now) {
            events.push_back(std::string("state ") + ToString(before) + ">" + ToString(now));
        });
        level.numberOfEnemiesChanged.Add(
            this, [this](int count) { events.push_back("count " + std::to_string(count)); });
    }

    // Grows through the test; clear it after the setup steps whose events do not matter.
    std::vector<std::string> events;
};

TEST_F(LevelManagerTest, ALevelStartsInIntroWaitingForOneEnemyWithItsOwnCurrency) {
    auto& level = AddLevel(250);
    EXPECT_EQ(level.levelState(), MyLevelState::Intro);
    EXPECT_EQ(level.numberOfEnemies(), 1);
    ASSERT_NE(level.currency(), nullptr);
    EXPECT_EQ(level.currency()->currentCurrency(), 250);
    EXPECT_EQ(level.numberOfHomeBases(), 0);
    EXPECT_EQ(level.GetAllHomeBasesHealth(), 0);
    EXPECT_EQ(LevelManagerNew::instance(), &level);
    // The recorder was attached before activation, so an empty list shows that starting raises
    // nothing, not even the initial count of 1.
    EXPECT_TRUE(events.empty());
}

TEST_F(LevelManagerTest, FirstActivationStartsTheGameAtTheEndOfTheFrame) {
    auto& game = AddGameManager();
    // Gives the manager a frame of its own before the level exists, so the change to Playing comes
    // from the level's activation.
    RunFrames(1);
    AddLevel();
    RunFrames(1);
    EXPECT_EQ(game.gameState(), GameState::Playing);
}

TEST_F(LevelManagerTest, OneDecrementWinsAFreshLevelWithoutTellingTheGameStateManager) {
    AddGameManager();
    auto& level = AddLevel();
    level.DecrementNumberOfEnemies();
    // The starting count of 1 drops to 0. Listeners hear the count first, then the state change,
    // and the completion last.
    EXPECT_EQ(events, (std::vector<std::string>{"count 0", "state Intro>Win", "completed"}));
    EXPECT_TRUE(level.isGameOver());
    // A win by count leaves GameCount untouched, whereas a direct call to Win raises it.
    EXPECT_EQ(GameManager::GameCount(), 0);
}

TEST_F(LevelManagerTest, ADecrementBelowZeroIsReportedResetAndStillWins) {
    auto& level = AddLevel();
    level.DecrementNumberOfEnemies();
    events.clear();
    // The count goes from 0 to -1 and listeners are told -1; only afterwards is it put back to 0,
    // as the checks below show.
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(events, (std::vector<std::string>{"count -1"}));  // already won: no second completion
    EXPECT_EQ(level.numberOfEnemies(), 0);
    EXPECT_EQ(logs.Count("[LEVEL] There should never be a negative number of enemies. Something broke!"), 1u);

    // Leaving Win makes a second win possible. The count is 0 after the reset, so the next
    // decrement gives -1 again and must still complete the level.
    level.ChangeLevelState(MyLevelState::Building);
    events.clear();
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(events, (std::vector<std::string>{"count -1", "state Building>Win", "completed"}));
}

TEST_F(LevelManagerTest, MoreEnemiesMeanMoreDecrementsBeforeTheWin) {
    auto& level = AddLevel();
    // Raises the count from 1 to 2, so the first decrement leaves one enemy and the state stays
    // Intro.
    level.IncrementNumberOfEnemies();
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(level.levelState(), MyLevelState::Intro);
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(events,
              (std::vector<std::string>{"count 2", "count 1", "count 0", "state Intro>Win", "completed"}));
}

TEST_F(LevelManagerTest, WinTwiceTellsTheGameStateManagerTwiceButCompletesOnce) {
    auto& game = AddGameManager();
    auto& level = AddLevel();
    level.Win();
    level.Win();
    // GameCount follows the calls to Win, not the completions: two calls give 2, while the second
    // finds the level already in Win and raises no event.
    EXPECT_EQ(GameManager::GameCount(), 2);
    EXPECT_EQ(game.gameState(), GameState::GameOver);
    EXPECT_EQ(events, (std::vector<std::string>{"state Intro>Win", "completed"}));
}

TEST_F(LevelManagerTest, TheGameStateManagerHearsOfTheEndBeforeTheLevelChangesState) {
    AddGameManager();
    auto& level = AddLevel();
    // Lets the start of the game pass before the subscription below; otherwise its change to
    // Playing would be the first entry in the list.
    RunFrames(1);
    // The event belongs to the class and not to an object, so the handler would outlast this test.
    // It holds the fixture's pointer and must be removed before the fixture goes.
    GameManager::GameStateChanged.Add(this, [this](GameState now, GameState) {
        events.push_back(std::string("game ") + _Vantor::ToString(now));
    });
    level.Lose();
    GameManager::GameStateChanged.RemoveAll(this);
    EXPECT_EQ(events, (std::vector<std::string>{"game GameOver", "state Intro>Lose", "failed"}));
}

TEST_F(LevelManagerTest, LoseAfterWinChangesTheOutcomeAndFailsTheLevelToo) {
    AddGameManager();
    auto& level = AddLevel();
    level.Win();
    level.Lose();
    // Win does not lock the outcome: Lose is a real state change from it, so both end events are
    // raised.
    EXPECT_EQ(events, (std::vector<std::string>{"state Intro>Win", "completed", "state Win>Lose", "failed"}));
    EXPECT_EQ(level.levelState(), MyLevelState::Lose);
    // Each of the two outcome calls reached the manager.
    EXPECT_EQ(GameManager::GameCount(), 2);
}

TEST_F(LevelManagerTest, WithoutAGameStateManagerTheOutcomeStillArrives) {
    auto& level = AddLevel();
    // Runs the level's first frame with no manager in the scene, so both its start and the later
    // outcome have to cope without one.
    RunFrames(1);
    level.Lose();
    EXPECT_EQ(events, (std::vector<std::string>{"state Intro>Lose", "failed"}));
}

TEST_F(LevelManagerTest, AllEnemiesSpawnedWithNoneLeftGoesOnToWin) {
    auto& level = AddLevel();
    // Takes the level from Intro to SpawningEnemies, the state in which spawning can then be
    // reported complete.
    level.BuildingCompleted();
    level.OnSpawningCompleted();
    EXPECT_EQ(level.levelState(), MyLevelState::AllEnemiesSpawned);  // one enemy still to go
    // Wins the level and leaves the count at 0. The next line takes it out of Win so that the end
    // of spawning meets a level with no enemies left.
    level.DecrementNumberOfEnemies();
    level.ChangeLevelState(MyLevelState::Building);
    events.clear();
    level.OnSpawningCompleted();
    // The win passes through AllEnemiesSpawned instead of skipping it, so listeners get two state
    // changes from one call.
    EXPECT_EQ(events, (std::vector<std::string>{"state Building>AllEnemiesSpawned",
                                                "state AllEnemiesSpawned>Win", "completed"}));
}

TEST_F(LevelManagerTest, ATriggerToTheCurrentStateRaisesNothing) {
    auto& level = AddLevel();
    level.BuildingCompleted();
    events.clear();
    level.BuildingCompleted();
    // BuildingCompleted has already moved the level to SpawningEnemies, so this asks for the state
    // it is in, as the repeated call above does.
    level.ChangeLevelState(MyLevelState::SpawningEnemies);
    EXPECT_TRUE(events.empty());
}

TEST_F(LevelManagerTest, TheGameIsOverOnlyInLoseAndWin) {
    // The two final states come last, and the step from Lose to Win also shows that a finished
    // level still accepts a state change.
    const std::vector<std::pair<MyLevelState, bool>> cases = {{MyLevelState::Intro, false},
                                                              {MyLevelState::Building, false},
                                                              {MyLevelState::SpawningEnemies, false},
                                                              {MyLevelState::AllEnemiesSpawned, false},
                                                              {MyLevelState::Lose, true},
                                                              {MyLevelState::Win, true}};
    auto& level = AddLevel();
    level.IncrementNumberOfEnemies();  // keeps AllEnemiesSpawned from winning at once
    for (const auto& [state, over] : cases) {
        level.ChangeLevelState(state);
        EXPECT_EQ(level.levelState(), state);
        // The loop shares one check over all states, so the state's name is added to a failure to
        // tell them apart.
        EXPECT_EQ(level.isGameOver(), over) << ToString(state);
    }
}

TEST_F(LevelManagerTest, ADesignerEventListReachesTheOutcomeByOperationName) {
    // The component is the plain LevelManagerNew, matching the type name in the call below, and
    // not the test's subclass.
    auto& level = scene().CreateObject("Level").AddComponent<LevelManagerNew>();
    engine::EventList<> allDead;
    // The call holds the target object and two strings, the component type and the operation. A
    // renamed class or method still compiles here and shows up only when the list is invoked.
    allDead.calls.push_back({&level.sceneObject(), "LevelManagerNew", "Win", {}, false});
    allDead.Invoke();
    EXPECT_EQ(level.levelState(), MyLevelState::Win);
}

}  // namespace
