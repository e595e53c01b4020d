#include "frontend/program/ProgramScenes.h"

#include "frontend/program/StateTour.h"
#include "game/level/GameManager.h"

namespace frontend {

void InstallScenes(engine::SceneManager& scenes, const std::filesystem::path& /*contentDir*/) {
    scenes.Register(kTourScene, [](engine::Scene& scene) {
        scene.CreateObject("GameManager").AddComponent<_Vantor::GameManager>();
        scene.CreateObject("Tour").AddComponent<StateTour>();
    });
}

std::string FirstScene(const engine::SceneManager& scenes) {
    return scenes.Exists(kBootScene) ? kBootScene : kTourScene;
}

}  // namespace frontend
