// The game-state manager: play states across scenes, the game count, restarts and loading events.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/object/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/GameManager.h"
#include "game/runner/CharacterManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using _Vantor::GameManager;
using _Vantor::GameState;

// Drives the game-state manager through its states and records what it announces. The constructor
// subscribes to the manager's static events before any manager exists, so announcements from the
// first frame on are caught in `changes` and `loaded`. Tests add a manager with AddManager or
// through a scene builder, then run frames, since part of the manager's work waits for the first
// frame or the end of one.
class GameManagerTest : public testing_support::EngineTest {
protected:
    GameManagerTest() {
        // Each entry holds the new state first and the previous one second.
        GameManager::GameStateChanged.Add(
            this, [this](GameState now, GameState before) { changes.emplace_back(now, before); });
        GameManager::CompleteLoadingModel.Add(this, [this] { ++loaded; });
    }
    ~GameManagerTest() override {
        // The events are static and outlive the fixture; a handler left behind would write into a
        // destroyed object during a later test.
        GameManager::GameStateChanged.RemoveAll(this);
        GameManager::CompleteLoadingModel.RemoveAll(this);
    }
    GameManager& AddManager(const char* name = "GameManager") {
        return scene().CreateObject(name).AddComponent<GameManager>();
    }

    std::vector<std::pair<GameState, GameState>> changes;
    int loaded = 0;
};

TEST_F(GameManagerTest, FirstActivationPreparesWithoutAStateChange) {
    auto& manager = AddManager();
    // The rate is set after the component is added but before its first frame, which is when it is
    // passed on to the application.
    manager.targetFrameRate = 45;
    RunFrames(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(manager.gameState(), GameState::Prepare);
    EXPECT_EQ(engine().app().targetFrameRate(), 45);
}

TEST_F(GameManagerTest, TheNewestManagerReplacesTheOlderAtOnce) {
    auto& first = AddManager("First");
    // The reference turns empty when its object is destroyed, so it can be tested afterwards where
    // a plain pointer could not.
    engine::Ref<engine::SceneObject> firstObject(first.sceneObject());
    auto& second = AddManager("Second");
    // No frame has run in between, so the older manager must be destroyed while the second is
    // being added.
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(GameManager::Instance(), &second);
    // The manager lives among the objects that survive scene changes; one root there means that
    // the old one has not stayed behind.
    EXPECT_EQ(engine().scenes().surviving().roots().size(), 1u);
}

TEST_F(GameManagerTest, StartGameTakesEffectAtTheEndOfTheFrameOnceForTwoCalls) {
    auto& manager = AddManager();
    RunFrames(1);
    struct Starter : engine::Component {
        void FrameStep() override {
            // True on the first step alone: calls goes from 1 to 0, and later steps see 0 or less.
            if (calls-- > 0) {
                GameManager::Instance()->StartGame();
                GameManager::Instance()->StartGame();
                stateDuringFrame = GameManager::Instance()->gameState();
            }
        }
        int calls = 1;
        // It starts as a state that the test does not expect, so reading Prepare proves that the
        // step ran and that StartGame had not yet taken effect.
        GameState stateDuringFrame = GameState::GameOver;
    };
    auto& starter = scene().CreateObject("Starter").AddComponent<Starter>();
    RunFrames(2);
    EXPECT_EQ(starter.stateDuringFrame, GameState::Prepare);
    EXPECT_EQ(manager.gameState(), GameState::Playing);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(GameState::Playing, GameState::Prepare));
}

TEST_F(GameManagerTest, EveryGameOverCountsButTheStateChangesOnce) {
    auto& manager = AddManager();
    RunFrames(1);
    manager.GameOver();
    // The second call raises the count to 2 but finds the state already GameOver, so no second
    // change is announced.
    manager.GameOver();
    EXPECT_EQ(GameManager::GameCount(), 2);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(GameState::GameOver, GameState::Prepare));
}

TEST_F(GameManagerTest, RestartWaitsInGameTimeThenReloadsAndPlaysByItself) {
    int builds = 0;
    LoadScene("Runner", [&builds](engine::Scene& s) {
        // Counts how often the scene is built, which shows a reload even though the scene name
        // stays the same.
        ++builds;
        s.CreateObject("GameManager").AddComponent<GameManager>();
    });
    RunFrames(1);
    GameManager::Instance()->RestartGame(0.2f);
    // With game time stopped, a whole second passes without using up the 0.2 s delay, so no reload
    // may happen.
    engine().time().SetTimeScale(0);
    RunSeconds(1.0);
    EXPECT_EQ(builds, 1);
    engine().time().SetTimeScale(1);
    // 0.3 s of running game time is enough for the 0.2 s delay and the reload.
    RunSeconds(0.3);
    EXPECT_EQ(builds, 2);
    RunFrames(2);
    // The instance is fetched again because the reload replaced the manager. Nobody called
    // StartGame, so the restarted game went to Playing by itself.
    EXPECT_EQ(GameManager::Instance()->gameState(), GameState::Playing);
    EXPECT_EQ(engine().scenes().activeName(), "Runner");
    EXPECT_EQ(engine().scenes().surviving().roots().size(), 1u);  // the old manager is gone
}

TEST_F(GameManagerTest, HideAndShowPlayerToggleTheCharacterWhenThereIsOne) {
    auto& manager = AddManager();
    manager.HidePlayer();  // no player: nothing happens
    auto& player = scene().CreateObject("Player");
    // Any component will do here: hiding the player switches off the object that the component
    // sits on.
    manager.playerController = &player.AddComponent<engine::Component>();
    manager.HidePlayer();
    EXPECT_FALSE(player.activeSelf());
    manager.ShowPlayer();
    EXPECT_TRUE(player.activeSelf());
}

}  // namespace

namespace {

// Stands in for the runner mode's player component where that mode is not linked in.
struct StandInRunnerPlayer : engine::Component {};

void AddRunnerPlayer(engine::SceneObject& character) {
    auto& registry = engine::reflect::TypeRegistry::Get();
    if (!registry.Find(_Vantor::kRunnerPlayerType))
        engine::reflect::Register<StandInRunnerPlayer>(_Vantor::kRunnerPlayerType);
    // The registry hands out a plain Object; ownership then moves to the character through the
    // cast, which holds because the type registered under this name is a component.
    std::unique_ptr<engine::Object> made = registry.Find(_Vantor::kRunnerPlayerType)->create();
    character.AddComponent(
        std::unique_ptr<engine::Component>(static_cast<engine::Component*>(made.release())));
}

// Adds a character list with a single template, so 0 is the one valid index, and a manager that
// knows where to place the player. The frame at the end lets both components start before a test
// asks for a character.
class CreateNewCharacterTest : public GameManagerTest {
protected:
    CreateNewCharacterTest() : craft("Craft") {
        AddRunnerPlayer(craft);
        auto& characters = scene().CreateObject("Characters").AddComponent<_Vantor::CharacterManager>();
        characters.characters.emplace_back(craft);
        manager = &AddManager();
        manager->startPlayerPosition = {1, 2, 3};
        RunFrames(1);
    }
    engine::SceneObject craft;  // a character template: never part of a running scene
    GameManager* manager = nullptr;
};

TEST_F(CreateNewCharacterTest, CopiesTheTemplateAtTheEndOfTheFrameAndReplacesTheOldPlayer) {
    manager->CreateNewCharacter(0);
    // The copy is made at the end of the frame, so right after the call there is no player yet.
    EXPECT_FALSE(manager->playerController);
    RunFrames(1);
    ASSERT_TRUE(manager->playerController);
    engine::Ref<engine::SceneObject> first(manager->playerController->sceneObject());
    // The player must be a copy; using the template itself would let the next replacement destroy
    // it.
    EXPECT_NE(first.get(), &craft);
    EXPECT_EQ(first->transform().position(), glm::vec3(1, 2, 3));

    manager->CreateNewCharacter(0);
    EXPECT_FALSE(first) << "the old player is destroyed at once";
    RunFrames(1);
    EXPECT_TRUE(manager->playerController);
}

TEST_F(CreateNewCharacterTest, AFailureIsLoggedAndLeavesNoPlayer) {
    manager->CreateNewCharacter(0);
    RunFrames(1);
    engine::Ref<engine::SceneObject> old(manager->playerController->sceneObject());
    // With one character in the list, 1 is the first index past the end and -1 lies below the
    // start.
    for (int index : {1, -1}) {
        manager->CreateNewCharacter(index);
        RunFrames(1);
        EXPECT_FALSE(manager->playerController);
        // The old player is destroyed although no new one can be made, so a failed call leaves the
        // game without a player.
        EXPECT_FALSE(old);
    }
    // One message for each of the two bad indexes; the valid call at the start logs none.
    EXPECT_EQ(
        logs.Count("Index was out of range. Must be non-negative and less than the size of the collection."),
        2);
}

}  // namespace
