/*
 * The methods here change the play state through SetGameState, which journals the change and
 * raises GameStateChanged. Starting play, reloading the scene and copying a character run as
 * sequences, so their effect comes later than the call. A restart is handed over by the static
 * isRestart: RestartGame sets it, the scene is reloaded, and the next PrepareGame clears it and
 * starts play. Being static, the flag, the game count and the events outlive the instance that
 * used them.
 */
#include "game/level/GameManager.h"

#include <string>

#include "engine/base/Errors.h"
#include "engine/base/EventJournal.h"
#include "engine/base/Log.h"
#include "engine/loop/ClassState.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TemplateCopy.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/runner/CharacterManager.h"

namespace _Vantor {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::Prepare:
            return "Prepare";
        case GameState::Playing:
            return "Playing";
        case GameState::Paused:
            return "Paused";
        case GameState::PreGameOver:
            return "PreGameOver";
        case GameState::GameOver:
            return "GameOver";
    }
    // Reached only by a number outside the enumerators, which a cast can produce.
    return "Unknown";
}

// Statics keep their values from one run to the next unless they are put back. Clearing the events
// also drops handlers left from an earlier run.
const engine::ClassState GameManager::s_classState("_Vantor::GameManager", [] {
    s_Instance.reset();
    isRestart = false;
    _gameCount = 0;
    GameStateChanged.Clear();
    StartLoadingModel.Clear();
    CompleteLoadingModel.Clear();
});

void GameManager::CreationStep() {
    engine::Component::CreationStep();
    // The older manager goes together with its whole scene object, before s_Instance is pointed at
    // this one. Handlers of the static events stay subscribed through the exchange. The comparison
    // with this keeps an instance from destroying itself.
    if (GameManager* older = s_Instance.get(); older && older != this)
        engine::DestroyNow(older->sceneObject());
    s_Instance = this;
    engine::Engine::Current().scenes().KeepAcrossScenes(sceneObject());
}

// Ends in PrepareGame, so a manager that arrives with a reloaded scene picks up a pending restart
// here.
void GameManager::FirstActivation() {
    engine::Component::FirstActivation();
    engine::Engine::Current().app().SetTargetFrameRate(targetFrameRate);
    PrepareGame();
}

void GameManager::SetGameState(GameState state) {
    // Setting the state it already has raises nothing; a fresh manager in Prepare thus passes its
    // first PrepareGame without a GameStateChanged event.
    if (state == _gameState) return;
    const GameState previous = _gameState;
    // Stored before the event, so a handler that reads gameState() gets the new value.
    _gameState = state;
    engine::events::Note("GameStateChanged", {_Vantor::ToString(state), _Vantor::ToString(previous)});
    if (GameStateChanged.HasHandlers()) GameStateChanged.Raise(state, previous);
}

// Announces the end of loading each time, even when Loading was not called before.
void GameManager::PrepareGame() {
    SetGameState(GameState::Prepare);
    FinishLoading();
    if (isRestart) {
        // Cleared before play starts, so one RestartGame call leads to one automatic start.
        isRestart = false;
        StartGame();
    }
}

// The wait lets the rest of the current frame run in the old state; handlers hear of Playing only
// after it.
engine::Sequence GameManager::StartAtEndOfFrame() {
    co_await engine::WaitEndOfFrame();
    SetGameState(GameState::Playing);
}

void GameManager::StartGame() {
    StartSequence(StartAtEndOfFrame());
}

void GameManager::GameOver() {
    SetGameState(GameState::GameOver);
    // Counted after the event: a handler of the first game over still reads a GameCount() of 0.
    // Every call counts, even when the state was GameOver already and no event was raised.
    ++_gameCount;
}

engine::Sequence GameManager::ReloadAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    // The name is read after the wait, so the scene active by then is the one reloaded, even if it
    // changed during the delay.
    scenes.Load(scenes.activeName());
}

void GameManager::RestartGame(float delay) {
    // Set at once and not after the delay, so it is in place before the reloaded scene's
    // PrepareGame looks at it.
    isRestart = true;
    StartSequence(ReloadAfter(delay));
}

// Switches off the character's whole scene object, not just the component. The reference is kept,
// which lets ShowPlayer bring the same character back.
void GameManager::HidePlayer() {
    if (engine::Component* player = playerController.get()) player->sceneObject().SetActive(false);
}

void GameManager::ShowPlayer() {
    if (engine::Component* player = playerController.get()) player->sceneObject().SetActive(true);
}

namespace {

// The runner player component of a character, looked up by its registered name so that this manager
// does not depend on the runner mode's code.
engine::Component* FindRunnerPlayer(const engine::SceneObject& character) {
    // Gives nullptr both when no type is registered under that name and when the character has no
    // such component.
    const engine::reflect::TypeInfo* type = engine::reflect::TypeRegistry::Get().Find(kRunnerPlayerType);
    return type ? engine::reflect::FindComponent(character, *type) : nullptr;
}

// Returns a valid template or throws: with 3 characters, 0 to 2 are accepted, and an empty slot is
// refused too. The exceptions are caught in CopyCharacterAtEndOfFrame.
const engine::SceneObject& CharacterTemplate(int curChar) {
    const CharacterManager* manager = CharacterManager::instance();
    if (!manager) throw engine::InvalidOperationError("There is no character manager in the scene.");
    // The negative case is tested first, so the cast to an unsigned type only sees values from 0
    // up.
    if (curChar < 0 || static_cast<std::size_t>(curChar) >= manager->characters.size())
        throw engine::ArgumentOutOfRangeError(
            "Index was out of range. Must be non-negative and less than the size of the collection.",
            "index");
    const engine::SceneObject* character = manager->characters[static_cast<std::size_t>(curChar)].get();
    if (!character) throw engine::ArgumentNullError("characters[" + std::to_string(curChar) + "]");
    return *character;
}

}  // namespace

engine::Sequence GameManager::CopyCharacterAtEndOfFrame(int curChar) {
    co_await engine::WaitEndOfFrame();
    // Errors are turned into a log entry here, so they do not leave the sequence. The template is
    // checked before the copy is made, so a bad index adds nothing to the scene.
    try {
        engine::SceneObject& copy = engine::CopyFromTemplate(CharacterTemplate(curChar));
        copy.transform().SetPosition(startPlayerPosition);
        playerController = FindRunnerPlayer(copy);
    } catch (const std::exception& e) {
        engine::log::Error("{}", e.what());
    }
}

// The old character is destroyed at once, but the new one comes at the end of the frame. Until
// then playerController is empty, and HidePlayer and ShowPlayer do nothing.
void GameManager::CreateNewCharacter(int curChar) {
    if (engine::Component* player = playerController.get()) engine::DestroyNow(player->sceneObject());
    playerController.reset();
    StartSequence(CopyCharacterAtEndOfFrame(curChar));
}

// The journal entry is written whether or not a handler listens.
void GameManager::Loading() {
    engine::events::Note("StartLoadingModel");
    if (StartLoadingModel.HasHandlers()) StartLoadingModel.Raise();
}

void GameManager::FinishLoading() {
    engine::events::Note("CompleteLoadingModel");
    if (CompleteLoadingModel.HasHandlers()) CompleteLoadingModel.Raise();
}

namespace {
// These names are kept apart from those in ToString, so a new state must be added in both places.
const auto& stateNames =
    engine::reflect::RegisterEnum<GameState>("_Vantor::GameState", {{"Prepare", GameState::Prepare},
                                                                    {"Playing", GameState::Playing},
                                                                    {"Paused", GameState::Paused},
                                                                    {"PreGameOver", GameState::PreGameOver},
                                                                    {"GameOver", GameState::GameOver}});
const auto& scoreModeNames = engine::reflect::RegisterEnum<ScoreMode>(
    "_Vantor::ScoreMode", {{"Distance", ScoreMode::Distance}, {"Obstacle", ScoreMode::Obstacle}});
const auto& accelerationModeNames = engine::reflect::RegisterEnum<AccelerationMode>(
    "_Vantor::AccelerationMode",
    {{"Distance", AccelerationMode::Distance}, {"Obstacle", AccelerationMode::Obstacle}});

// Ties the members to the names by which data and bindings refer to them; renaming a string here
// breaks those that use the old one.
const auto registration = engine::reflect::Register<GameManager>("_Vantor::GameManager")
                              .Field("targetFrameRate", &GameManager::targetFrameRate)
                              .Field("accelIndex", &GameManager::accelIndex)
                              .Field("startPlayerPosition", &GameManager::startPlayerPosition)
                              .Field("minMoveSpeed", &GameManager::minMoveSpeed)
                              .Field("maxMoveSpeed", &GameManager::maxMoveSpeed)
                              .Field("coinFrequency", &GameManager::coinFrequency)
                              .Field("playerController", &GameManager::playerController)
                              .Field("_gameState", &GameManager::_gameState)
                              .Field("_scoreMode", &GameManager::_scoreMode)
                              .Field("_distanceGetScore", &GameManager::_distanceGetScore)
                              .Field("_plusScore", &GameManager::_plusScore)
                              .Field("_accelMode", &GameManager::_accelMode)
                              .Operation("PrepareGame", &GameManager::PrepareGame)
                              .Operation("StartGame", &GameManager::StartGame)
                              .Operation("GameOver", &GameManager::GameOver)
                              .Operation("RestartGame", &GameManager::RestartGame)
                              .Operation("HidePlayer", &GameManager::HidePlayer)
                              .Operation("ShowPlayer", &GameManager::ShowPlayer)
                              .Operation("Loading", &GameManager::Loading)
                              .Operation("FinishLoading", &GameManager::FinishLoading)
                              .Operation("CreateNewCharacter", &GameManager::CreateNewCharacter);
}  // namespace

}  // namespace _Vantor
