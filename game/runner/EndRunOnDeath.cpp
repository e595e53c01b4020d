/*
 * Waits for the craft's death event and ends the run through the game manager after a delay.
 */
#include "game/runner/EndRunOnDeath.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/level/GameManager.h"
#include "game/runner/PlayerController.h"

namespace _Vantor {

void EndRunOnDeath::EnableStep() {
    engine::Component::EnableStep();
    PlayerController::PlayerDied.Add(this, [this] {
        // The delay is read at the moment of death, and the manager is looked up only when the
        // timer fires.
        CallLater("EndRun", delay, [] {
            if (GameManager* manager = GameManager::Instance()) manager->GameOver();
        });
    });
}

void EndRunOnDeath::DisableStep() {
    // The handler captures this, so it is removed on disable.
    PlayerController::PlayerDied.RemoveAll(this);
    engine::Component::DisableStep();
}

namespace {
const auto registration =
    engine::reflect::Register<EndRunOnDeath>("_Vantor::EndRunOnDeath").Field("delay", &EndRunOnDeath::delay);
}  // namespace

}  // namespace _Vantor
