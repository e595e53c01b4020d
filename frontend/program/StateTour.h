#pragma once
// Walks the game-state manager through a round of play on a clock: start, game over, restart. It is the
// built-in scene's only behaviour, so that a headless run shows the game's state backbone at work.
#include <functional>

#include "engine/loop/Sequence.h"
#include "engine/object/Component.h"

namespace _Vantor {
class GameManager;
}

namespace frontend {

class StateTour : public engine::Component {
public:
    // Game seconds from the scene's start to StartGame, from play to GameOver, and from GameOver to the
    // restart request (the manager reloads the scene after `restartDelay` more).
    float startAfter = 1.0f;
    float playFor = 2.0f;
    float restartAfter = 1.0f;
    float restartDelay = 0.5f;

protected:
    void FirstActivation() override;

private:
    engine::Sequence Round();
    // Logs the step and calls the manager, or warns when there is none.
    void Tell(const char* operation, const std::function<void(_Vantor::GameManager&)>& call);
};

}  // namespace frontend
