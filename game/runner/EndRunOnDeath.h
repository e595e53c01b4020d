#pragma once
// Ends the run `delay` seconds of game time after the craft dies, through the game-state manager, so that
// the game-over screen follows a crash.
#include "engine/object/Component.h"

namespace _Vantor {

class EndRunOnDeath : public engine::Component {
public:
    float delay = 0.5f;

protected:
    void EnableStep() override;
    void DisableStep() override;
};

}  // namespace _Vantor
