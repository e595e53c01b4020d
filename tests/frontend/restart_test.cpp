// A restart is a fresh start: every class-wide value a game class registers with the run is back where a
// fresh start of the program leaves it, whatever the previous run did to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/loop/ClassState.h"
#include "engine/loop/Engine.h"
#include "engine/object/Scene.h"
#include "frontend/headless/HeadlessGame.h"
#include "game/app/AppInfo.h"
#include "game/core/IListExtensions.h"
#include "game/core/SoundManager.h"
#include "game/economy/AdDisplayer.h"
#include "game/economy/RatingRequester.h"
#include "game/level/GameManager.h"
#include "game/runner/CameraController.h"
#include "game/runner/CharacterScroller.h"
#include "game/runner/CoinManager.h"
#include "game/runner/InputManager.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RoadManager.h"
#include "game/runner/ScoreManager.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/support/EngineFixture.h"

namespace {

// One row stands for one registered owner. The two functions belong together: whatever dirty
// changes has to show in the text observe returns, because the restart test compares nothing but
// those texts.
struct ClassRow {
    // Must match the registered owner name character for character, since the first test compares
    // the names as plain strings.
    std::string owner;
    // The class-wide values, written out.
    std::function<std::string()> observe;
    // Changes them all, as a run could.
    std::function<void(engine::Scene&)> dirty;
};

// Makes a new object on each call, so it adds a further component even where the class already has
// an instance.
template <typename T>
T& Add(engine::Scene& scene, const char* name) {
    return scene.CreateObject(name).AddComponent<T>();
}

// A run with the other case of an instance slot: the instance gone where there was one, else one made.
template <typename T>
void FlipInstance(engine::Scene& scene, T* instance, const char* name) {
    // The whole scene object goes, not just the component, so other components on the same object
    // go with it.
    if (instance)
        engine::DestroyNow(instance->sceneObject());
    else
        Add<T>(scene, name);
}

template <typename... Events>
std::string Listeners(const Events&... events) {
    // Joins the listener counts in argument order with a blank after each, so two events with 1
    // and 0 listeners give "1 0 ". The fold has no start value, so at least one event must be
    // passed.
    return ((std::to_string(events.count()) + " ") + ...);
}

// Holds its own address, which no other object can share, so a listener added under this key
// cannot be mistaken for one that a game object added under its own address.
const void* const kOutsider = &kOutsider;

// Builds the table anew on each call. The lambdas capture nothing and read the class-wide values
// when they are called, so a row can be observed before and after a restart.
std::vector<ClassRow> Rows() {
    using _Vantor::AdDisplayer;
    using _Vantor::GameManager;
    using _Vantor::SoundManager;
    // A class that newly registers class-wide values needs a row here, or the first test fails.
    return {
        {"_Vantor::GameManager",
         [] {
             // The text is the instance flag, the game count and three listener counts. With an
             // instance, a count of 1 and no listeners it would read "1 1 0 0 0 ".
             return std::to_string(GameManager::Instance() != nullptr) + " " +
                    std::to_string(GameManager::GameCount()) + " " +
                    Listeners(GameManager::GameStateChanged, GameManager::StartLoadingModel,
                              GameManager::CompleteLoadingModel);
         },
         [](engine::Scene& scene) {
             // The calls go to the manager made here and not through Instance(), so they do not
             // depend on which manager the slot holds.
             auto& manager = Add<GameManager>(scene, "ExtraGameManager");
             manager.GameOver();
             manager.RestartGame(100);
             // The listeners come after GameOver and RestartGame, so those two calls do not reach
             // them. They do nothing when called: only their number counts.
             GameManager::GameStateChanged.Add(kOutsider, [](auto, auto) {});
             GameManager::StartLoadingModel.Add(kOutsider, [] {});
             GameManager::CompleteLoadingModel.Add(kOutsider, [] {});
         }},
        {"_Vantor::AdDisplayer",
         [] {
             return std::to_string(AdDisplayer::gameCount) + " " +
                    Listeners(AdDisplayer::CompleteRewardedAdToRecoverLostGame,
                              AdDisplayer::CompleteRewardedAdToEarnCoins);
         },
         [](engine::Scene&) {
             // Written straight into the class-wide value, with no game played. It has to differ
             // from what a fresh start leaves.
             AdDisplayer::gameCount = 7;
             AdDisplayer::CompleteRewardedAdToRecoverLostGame.Add(kOutsider, [] {});
             AdDisplayer::CompleteRewardedAdToEarnCoins.Add(kOutsider, [] {});
         }},
        {"_Vantor::SoundManager",
         [] {
             return std::to_string(SoundManager::Instance() != nullptr) + " " +
                    Listeners(SoundManager::MusicStatusChanged, SoundManager::SoundStatusChanged);
         },
         [](engine::Scene& scene) {
             // Makes an instance but does not remove one. Where one exists already, the flag stays
             // 1 and the two listener counts alone carry the change.
             if (!SoundManager::Instance()) Add<SoundManager>(scene, "ExtraSoundManager");
             SoundManager::MusicStatusChanged.Add(kOutsider, [](bool) {});
             SoundManager::SoundStatusChanged.Add(kOutsider, [](bool) {});
         }},
        {"_Vantor::RunnerMode",
         [] {
             using namespace _Vantor;
             // The three flags stand side by side without blanks: a road and a camera but no input
             // manager, with no listener, read "101 0 ".
             return std::to_string(RoadManager::Instance() != nullptr) +
                    std::to_string(InputManager::Instance() != nullptr) +
                    std::to_string(CameraController::Instance() != nullptr) + " " +
                    Listeners(PlayerController::PlayerDied);
         },
         [](engine::Scene& scene) {
             using namespace _Vantor;
             // Each slot is flipped by itself, so all three flags change whichever mixture of
             // instances the start scene has.
             FlipInstance(scene, RoadManager::Instance(), "RoadManager");
             FlipInstance(scene, InputManager::Instance(), "InputManager");
             FlipInstance(scene, CameraController::Instance(), "CameraController");
             PlayerController::PlayerDied.Add(kOutsider, [] {});
         }},
        {"_Vantor::ScoreManager",
         [] {
             using _Vantor::ScoreManager;
             return std::to_string(ScoreManager::Instance() != nullptr) + " " +
                    Listeners(ScoreManager::ScoreUpdated, ScoreManager::HighscoreUpdated);
         },
         [](engine::Scene& scene) {
             using _Vantor::ScoreManager;
             FlipInstance(scene, ScoreManager::Instance(), "ScoreManager");
             ScoreManager::ScoreUpdated.Add(kOutsider, [](int) {});
             ScoreManager::HighscoreUpdated.Add(kOutsider, [](int) {});
         }},
        {"_Vantor::CoinManager",
         [] {
             using _Vantor::CoinManager;
             return std::to_string(CoinManager::Instance() != nullptr) + " " +
                    Listeners(CoinManager::CoinsUpdated);
         },
         [](engine::Scene& scene) {
             using _Vantor::CoinManager;
             FlipInstance(scene, CoinManager::Instance(), "CoinManager");
             CoinManager::CoinsUpdated.Add(kOutsider, [](int) {});
         }},
        {"_Vantor::CharacterScroller", [] { return Listeners(_Vantor::CharacterScroller::CharacterChanged); },
         [](engine::Scene&) { _Vantor::CharacterScroller::CharacterChanged.Add(kOutsider, [](int) {}); }},
        {"_Vantor::AppInfo", [] { return std::to_string(_Vantor::AppInfo::Instance() != nullptr); },
         [](engine::Scene& scene) { FlipInstance(scene, _Vantor::AppInfo::Instance(), "AppInfo"); }},
        {"Reviews", [] { return std::to_string(Reviews::instance() != nullptr); },
         [](engine::Scene& scene) { FlipInstance(scene, Reviews::instance(), "Reviews"); }},
        {"Core::Extensions::IListExtensions",
         [] {
             std::string text;
             // The generator's whole state is written out, so a single draw, as in the dirty
             // function below, is enough to change the text.
             for (std::uint64_t word : Core::Extensions::IListExtensions::FloatSource().state())
                 text += std::to_string(word) + " ";
             return text;
         },
         [](engine::Scene&) { Core::Extensions::IListExtensions::FloatSource().NextDouble(); }},
        {"_Brisel::TutorialManager",
         [] { return std::to_string(_Brisel::TutorialManager::Instance() != nullptr); },
         [](engine::Scene& scene) {
             FlipInstance(scene, _Brisel::TutorialManager::Instance(), "TutorialManager");
         }},
    };
}

// Keeps the table complete: without this check a registered class with no row would go through the
// restart test unnoticed.
TEST(Restart, EveryGameClassThatKeepsClassWideValuesIsInTheTable) {
    std::vector<std::string> registered = engine::ClassState::Owners(), listed;
    for (const ClassRow& row : Rows())
        listed.push_back(row.owner);
    // Neither list promises an order, so both are sorted. Duplicates stay in, so an owner that is
    // registered twice but listed once fails too.
    std::sort(registered.begin(), registered.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(registered, listed);
}

// Each row starts with a restart of its own, so what the row before it changed is gone before the
// fresh value is read.
TEST(Restart, PutsEveryRegisteredClassWideValueBackAtItsFreshStartValue) {
    // Declared before the game and so destroyed after it: the folder is still there while the game
    // shuts down.
    testing_support::TempFolder data;
    frontend::GameOptions options;
    options.dataDir = data.path();
    options.deviceId = "restart-test";
    frontend::HeadlessGame game(options);
    ASSERT_TRUE(game.Start());
    game.RunFrames(30);
    for (const ClassRow& row : Rows()) {
        SCOPED_TRACE(row.owner);
        ASSERT_TRUE(game.Restart());
        game.RunFrames(30);
        // Read 30 frames after a restart, the same point as the last reading below, so values that
        // the first frames change compare equal.
        const std::string fresh = row.observe();
        // The active scene is asked for again in each round, because a restart in between may have
        // replaced it.
        row.dirty(game.engine().scenes().active());
        // The changes have to last through running frames and not just until the next line.
        game.RunFrames(2);
        // Guards the row itself. If dirty changed nothing that observe shows, the comparison after
        // the restart would pass without testing anything.
        EXPECT_NE(row.observe(), fresh) << "the row changes nothing it observes";
        ASSERT_TRUE(game.Restart());
        game.RunFrames(30);
        EXPECT_EQ(row.observe(), fresh);
    }
}

}  // namespace
