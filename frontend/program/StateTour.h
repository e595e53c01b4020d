#pragma once
// Walks the game-state manager through a round of play on a clock: start, game over, restart. It shows the
// state on a text label and lets the player restart early with a button that works once the game is over.
// It is the built-in scene's only behaviour, so that a headless run shows the game's state backbone at work.
#include <functional>

#include "engine/loop/Sequence.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/level/GameManager.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace frontend {

class StateTour : public engine::Component {
public:
    // Game seconds from the scene's start to StartGame, from play to GameOver, and from GameOver to the
    // restart request (the manager reloads the scene after `restartDelay` more).
    float startAfter = 1.0f;
    float playFor = 2.0f;
    float restartAfter = 1.0f;
    float restartDelay = 0.5f;
    // Shows the name of the game state.
    engine::Ref<engine::Text> status;
    // Interactable only while the game is over.
    engine::Ref<engine::Button> restartButton;

protected:
    void EnableStep() override;
    void DisableStep() override;
    void FirstActivation() override;

private:
    engine::Sequence Round();
    // Logs the step and calls the manager, or warns when there is none.
    void Tell(const char* operation, const std::function<void(_Vantor::GameManager&)>& call);
    void OnGameStateChanged(_Vantor::GameState current, _Vantor::GameState previous);
    void Show(_Vantor::GameState state);
};

}  // namespace frontend
