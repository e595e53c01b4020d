/*
 * Drives a round of the game on timed waits and mirrors the manager's state on the label and the
 * button. One path is the sequence, which calls the manager through Tell; the other is the
 * GameStateChanged event, which leads to Show. The sequence does not touch the label itself, so
 * the display also follows changes that come from elsewhere.
 */
#include "frontend/program/StateTour.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace frontend {

void StateTour::EnableStep() {
    engine::Component::EnableStep();
    _Vantor::GameManager::GameStateChanged.Add(this, &StateTour::OnGameStateChanged);
    // Shows the state that holds already, since the subscription brings only later changes.
    if (const auto* manager = _Vantor::GameManager::Instance()) Show(manager->gameState());
}

void StateTour::DisableStep() {
    _Vantor::GameManager::GameStateChanged.Remove(this, &StateTour::OnGameStateChanged);
    engine::Component::DisableStep();
}

void StateTour::FirstActivation() {
    engine::Component::FirstActivation();
    StartSequence(Round());
}

void StateTour::OnGameStateChanged(_Vantor::GameState current, _Vantor::GameState /*previous*/) {
    Show(current);
}

void StateTour::Show(_Vantor::GameState state) {
    if (engine::Text* label = status.get()) label->text = _Vantor::ToString(state);
    if (engine::Button* button = restartButton.get())
        button->interactable = state == _Vantor::GameState::GameOver;
}

// The manager is looked up anew at each step, as seconds pass between them; without one the step
// is skipped and the sequence goes on.
void StateTour::Tell(const char* operation, const std::function<void(_Vantor::GameManager&)>& call) {
    _Vantor::GameManager* manager = _Vantor::GameManager::Instance();
    if (!manager) {
        engine::log::Warning("[TOUR] No game-state manager for {}", operation);
        return;
    }
    engine::log::Info("[TOUR] {}", operation);
    call(*manager);
}

// With the default values StartGame is called after 1 second, GameOver at 3 and RestartGame at 4,
// with a delay of 0.5.
engine::Sequence StateTour::Round() {
    co_await engine::WaitSeconds(startAfter);
    Tell("StartGame", [](_Vantor::GameManager& manager) { manager.StartGame(); });
    co_await engine::WaitSeconds(playFor);
    Tell("GameOver", [](_Vantor::GameManager& manager) { manager.GameOver(); });
    co_await engine::WaitSeconds(restartAfter);
    Tell("RestartGame", [this](_Vantor::GameManager& manager) { manager.RestartGame(restartDelay); });
}

namespace {
const auto registration = engine::reflect::Register<StateTour>("StateTour")
                              .Field("startAfter", &StateTour::startAfter)
                              .Field("playFor", &StateTour::playFor)
                              .Field("restartAfter", &StateTour::restartAfter)
                              .Field("restartDelay", &StateTour::restartDelay)
                              .Field("status", &StateTour::status)
                              .Field("restartButton", &StateTour::restartButton);
}  // namespace

}  // namespace frontend
