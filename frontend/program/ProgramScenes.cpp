/*
 * Registers a builder for the tour scene under its name and picks the scene a run starts with. The
 * builder makes the manager first, then a canvas with the status label and the restart button, and
 * last the StateTour, which gets references to both.
 */
#include "frontend/program/ProgramScenes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "frontend/program/StateTour.h"
#include "game/level/GameManager.h"

namespace frontend {

namespace {
// The tour: the game-state manager, the tour's clock, a label with the state and a restart button.
void BuildTour(engine::Scene& scene) {
    engine::SceneObject& manager = scene.CreateObject("GameManager");
    manager.AddComponent<_Vantor::GameManager>();

    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& status = canvas.CreateChild("Status");
    status.AddComponent<engine::ScreenRect>().size = {400.0f, 60.0f};
    auto& label = status.AddComponent<engine::Text>();
    engine::SceneObject& restart = canvas.CreateChild("RestartButton");
    restart.AddComponent<engine::ScreenRect>().size = {200.0f, 60.0f};
    restart.transform().SetLocalPosition({0.0f, -100.0f, 0.0f});
    restart.AddComponent<engine::Image>();
    auto& button = restart.AddComponent<engine::Button>();
    // The call is stored by name (component type, method, argument), so the compiler will not
    // notice when RestartGame is renamed. The 0.5 is separate from StateTour::restartDelay:
    // changing one leaves the other as it was.
    button.onClick.calls.push_back({engine::Ref<engine::SceneObject>(&manager), "_Vantor::GameManager",
                                    "RestartGame", engine::reflect::Value(0.5f), false});
    restart.CreateChild("Label").AddComponent<engine::Text>().text = "Restart";

    auto& tour = scene.CreateObject("Tour").AddComponent<StateTour>();
    tour.status = &label;
    tour.restartButton = &button;
}
}  // namespace

void InstallScenes(engine::SceneManager& scenes, const std::filesystem::path& /*contentDir*/) {
    scenes.Register(kTourScene, BuildTour);
}

std::string FirstScene(const engine::SceneManager& scenes) {
    return scenes.Exists(kBootScene) ? kBootScene : kTourScene;
}

}  // namespace frontend
