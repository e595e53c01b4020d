/*
 * Each state change after creation goes through ChangeLevelState, which stores the state, raises
 * levelStateChanged and then, for Win and Lose, the matching outcome event. It does not check the
 * order of states: any state can follow any other. The enemy count drives the machine as well,
 * since reaching 0 moves the level to Win. Win and Lose also report to the game-state manager, if
 * there is one, before they change the level's state.
 */
#include "game/level/LevelManagerNew.h"

#include "engine/base/EventJournal.h"
#include "engine/base/Log.h"
#include "game/level/GameManager.h"

const char* ToString(MyLevelState state) {
    switch (state) {
        case MyLevelState::Intro:
            return "Intro";
        case MyLevelState::Building:
            return "Building";
        case MyLevelState::SpawningEnemies:
            return "SpawningEnemies";
        case MyLevelState::AllEnemiesSpawned:
            return "AllEnemiesSpawned";
        case MyLevelState::Lose:
            return "Lose";
        case MyLevelState::Win:
            return "Win";
    }
    return "Unknown";
}

void LevelManagerNew::CreationStep() {
    Singleton::CreationStep();
    // Set anew whatever the registered fields held before. As the count starts at 1, a level
    // without any increment is won by a single DecrementNumberOfEnemies call.
    m_NumberOfEnemies = 1;
    m_LevelState = MyLevelState::Intro;
    m_Currency = std::make_unique<Core::Economy::Currency>(startingCurrency);
}

void LevelManagerNew::FirstActivation() {
    Singleton::FirstActivation();
    // Play does not begin within this call: StartGame waits for the end of the frame. Without a
    // game-state manager the level runs on its own.
    if (_Vantor::GameManager* game = _Vantor::GameManager::Instance()) game->StartGame();
}

void LevelManagerNew::IncrementNumberOfEnemies() {
    ++m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
}

void LevelManagerNew::Win() {
    // Done first, so handlers of GameStateChanged run before those of levelStateChanged and
    // levelCompleted.
    if (_Vantor::GameManager* game = _Vantor::GameManager::Instance()) game->GameOver();
    ChangeLevelState(MyLevelState::Win);
}

void LevelManagerNew::Lose() {
    if (_Vantor::GameManager* game = _Vantor::GameManager::Instance()) game->GameOver();
    ChangeLevelState(MyLevelState::Lose);
}

// From 2 the count goes to 1 and is only announced; from 1 it goes to 0 and the level is won. From
// 0 it goes to -1, which listeners receive, then an error is logged and the count put back to 0
// without a second event.
void LevelManagerNew::DecrementNumberOfEnemies() {
    --m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
    if (m_NumberOfEnemies < 0) {
        engine::log::Error("[LEVEL] There should never be a negative number of enemies. Something broke!");
        m_NumberOfEnemies = 0;
    }
    // Tested after the correction above, so a count brought back from -1 asks for Win too;
    // ChangeLevelState ignores that when the level is in Win already.
    if (m_NumberOfEnemies == 0) ChangeLevelState(MyLevelState::Win);
}

void LevelManagerNew::BuildingCompleted() {
    ChangeLevelState(MyLevelState::SpawningEnemies);
}

void LevelManagerNew::IntroCompleted() {
    ChangeLevelState(MyLevelState::Building);
}

void LevelManagerNew::OnSpawningCompleted() {
    ChangeLevelState(MyLevelState::AllEnemiesSpawned);
}

void LevelManagerNew::ChangeLevelState(MyLevelState newState) {
    // Keeps a repeated request from raising the events again, so a second Win in a row does not
    // announce levelCompleted twice.
    if (newState == m_LevelState) return;
    const MyLevelState oldState = m_LevelState;
    // Stored before the event, so handlers see the new state in levelState() and isGameOver().
    m_LevelState = newState;
    engine::events::Note("levelStateChanged", {::ToString(oldState), ::ToString(newState)});
    if (levelStateChanged.HasHandlers()) levelStateChanged.Raise(oldState, newState);
    // Goes by the argument and not by m_LevelState: if a handler above changed the state again,
    // that inner change has run to its end, and this one still raises its own outcome.
    switch (newState) {
        case MyLevelState::Win:
            SafelyCallLevelCompleted();
            break;
        case MyLevelState::Lose:
            SafelyCallLevelFailed();
            break;
        case MyLevelState::AllEnemiesSpawned:
            // With nobody left to wait for, a nested call moves straight on, and listeners get two
            // changes in a row: to AllEnemiesSpawned, then to Win.
            if (m_NumberOfEnemies == 0) ChangeLevelState(MyLevelState::Win);
            break;
        default:
            break;
    }
}

void LevelManagerNew::SafelyCallLevelCompleted() {
    engine::events::Note("levelCompleted");
    if (levelCompleted.HasHandlers()) levelCompleted.Raise();
}

// Raised with the raw count, before DecrementNumberOfEnemies corrects a negative one.
void LevelManagerNew::SafelyCallNumberOfEnemiesChanged() {
    engine::events::Note("numberOfEnemiesChanged", {std::to_string(m_NumberOfEnemies)});
    if (numberOfEnemiesChanged.HasHandlers()) numberOfEnemiesChanged.Raise(m_NumberOfEnemies);
}

void LevelManagerNew::SafelyCallLevelFailed() {
    engine::events::Note("levelFailed");
    if (levelFailed.HasHandlers()) levelFailed.Raise();
}

namespace {
const auto& levelStateNames = engine::reflect::RegisterEnum<MyLevelState>(
    "MyLevelState", {{"Intro", MyLevelState::Intro},
                     {"Building", MyLevelState::Building},
                     {"SpawningEnemies", MyLevelState::SpawningEnemies},
                     {"AllEnemiesSpawned", MyLevelState::AllEnemiesSpawned},
                     {"Lose", MyLevelState::Lose},
                     {"Win", MyLevelState::Win}});
}  // namespace

// The m_ members are registered without their prefix. IntroCompleted and OnSpawningCompleted are
// not among the operations; they are protected, for this class and its subclasses to call.
const engine::reflect::Register<LevelManagerNew> LevelManagerNew::s_registration =
    engine::reflect::Register<LevelManagerNew>("LevelManagerNew")
        .Field("startingCurrency", &LevelManagerNew::startingCurrency)
        .Field("alwaysGainCurrency", &LevelManagerNew::alwaysGainCurrency)
        .Field("numberOfEnemies", &LevelManagerNew::m_NumberOfEnemies)
        .Field("levelState", &LevelManagerNew::m_LevelState)
        .Field("numberOfHomeBasesLeft", &LevelManagerNew::m_NumberOfHomeBasesLeft)
        .Field("numberOfHomeBases", &LevelManagerNew::m_NumberOfHomeBases)
        .Operation("Win", &LevelManagerNew::Win)
        .Operation("Lose", &LevelManagerNew::Lose)
        .Operation("IncrementNumberOfEnemies", &LevelManagerNew::IncrementNumberOfEnemies)
        .Operation("DecrementNumberOfEnemies", &LevelManagerNew::DecrementNumberOfEnemies)
        .Operation("BuildingCompleted", &LevelManagerNew::BuildingCompleted);
