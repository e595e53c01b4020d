/*
 * Both operations end in the same load-by-name call on the engine's scenes; one takes the name
 * from a field, the other from the active scene.
 */
#include "game/level/SceneLoader.h"

#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::UI {

void SceneLoader::LoadScene() {
    engine::Engine::Current().scenes().Load(sceneToLoadName);
}

void SceneLoader::RestartCurrentScene() {
    auto& scenes = engine::Engine::Current().scenes();
    scenes.Load(scenes.activeName());
}

namespace {
// The strings are separate from the C++ names, so renaming a member does not change its registered
// name.
const auto registration = engine::reflect::Register<SceneLoader>("TowerDefense::UI::SceneLoader")
                              .Field("sceneToLoadName", &SceneLoader::sceneToLoadName)
                              .Operation("LoadScene", &SceneLoader::LoadScene)
                              .Operation("RestartCurrentScene", &SceneLoader::RestartCurrentScene);
}  // namespace

}  // namespace TowerDefense::UI
