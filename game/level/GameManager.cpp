#include "game/level/GameManager.h"

#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"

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
    return "Unknown";
}

void GameManager::ResetClassState() {
    s_Instance.reset();
    isRestart = false;
    _gameCount = 0;
}

void GameManager::CreationStep() {
    engine::Component::CreationStep();
    if (GameManager* older = s_Instance.get(); older && older != this)
        engine::DestroyNow(older->sceneObject());
    s_Instance = this;
    engine::Engine::Current().scenes().KeepAcrossScenes(sceneObject());
}

void GameManager::FirstActivation() {
    engine::Component::FirstActivation();
    engine::Engine::Current().app().SetTargetFrameRate(targetFrameRate);
    PrepareGame();
}

void GameManager::SetGameState(GameState state) {
    if (state == _gameState) return;
    const GameState previous = _gameState;
    _gameState = state;
    if (GameStateChanged.HasHandlers()) GameStateChanged.Raise(state, previous);
}

void GameManager::PrepareGame() {
    SetGameState(GameState::Prepare);
    FinishLoading();
    if (isRestart) {
        isRestart = false;
        StartGame();
    }
}

engine::Sequence GameManager::StartAtEndOfFrame() {
    co_await engine::WaitEndOfFrame();
    SetGameState(GameState::Playing);
}

void GameManager::StartGame() {
    StartSequence(StartAtEndOfFrame());
}

void GameManager::GameOver() {
    SetGameState(GameState::GameOver);
    ++_gameCount;
}

engine::Sequence GameManager::ReloadAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    scenes.Load(scenes.activeName());
}

void GameManager::RestartGame(float delay) {
    isRestart = true;
    StartSequence(ReloadAfter(delay));
}

void GameManager::HidePlayer() {
    if (engine::Component* player = playerController.get()) player->sceneObject().SetActive(false);
}

void GameManager::ShowPlayer() {
    if (engine::Component* player = playerController.get()) player->sceneObject().SetActive(true);
}

void GameManager::Loading() {
    if (StartLoadingModel.HasHandlers()) StartLoadingModel.Raise();
}

void GameManager::FinishLoading() {
    if (CompleteLoadingModel.HasHandlers()) CompleteLoadingModel.Raise();
}

namespace {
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
                              .Operation("FinishLoading", &GameManager::FinishLoading);
}  // namespace

}  // namespace _Vantor
