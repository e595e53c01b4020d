/*
 * Asks the engine's scene manager to load `sceneName` on first activation; the name is a reflected
 * field, so it can differ per component.
 */
#include "game/level/LoadSceneOnStart.h"

#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"

void LoadSceneOnStart::FirstActivation() {
    engine::Component::FirstActivation();
    engine::Engine::Current().scenes().Load(sceneName);
}

namespace {
const auto registration = engine::reflect::Register<LoadSceneOnStart>("LoadSceneOnStart")
                              .Field("sceneName", &LoadSceneOnStart::sceneName);
}  // namespace
