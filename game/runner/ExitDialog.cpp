/*
 * Toggles the quit question with the back button and carries out its answers. Each frame polls the
 * button, and the dialog object's own active flag is the only record of whether the question is
 * showing.
 */
#include "game/runner/ExitDialog.h"

#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/GameManager.h"

namespace _Vantor {

void ExitDialog::FrameStep() {
    if (!engine::Engine::Current().input().backPressed()) return;
    // From the first press of play to the game-over screen the back button pauses and resumes instead.
    const GameManager* game = GameManager::Instance();
    // Only Prepare and GameOver let the press through; with no manager there is no run to protect,
    // so it passes too.
    if (game && game->gameState() != GameState::Prepare && game->gameState() != GameState::GameOver) return;
    const engine::SceneObject* shown = dialog.get();
    // An unset dialog falls to Open, which then does nothing.
    if (shown && shown->activeSelf())
        Close();
    else
        Open();
}

void ExitDialog::Open() {
    if (engine::SceneObject* shown = dialog.get()) shown->SetActive(true);
}

void ExitDialog::Close() {
    if (engine::SceneObject* shown = dialog.get()) shown->SetActive(false);
}

void ExitDialog::ConfirmExit() {
    engine::Engine::Current().app().Quit();
}

namespace {
const auto registration = engine::reflect::Register<ExitDialog>("_Vantor::ExitDialog")
                              .Field("dialog", &ExitDialog::dialog)
                              .Operation("Open", &ExitDialog::Open)
                              .Operation("Close", &ExitDialog::Close)
                              .Operation("ConfirmExit", &ExitDialog::ConfirmExit);
}  // namespace

}  // namespace _Vantor
