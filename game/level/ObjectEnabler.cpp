/*
 * Reads an index from the settings store on first activation and activates the object at that
 * place in the list, if there is one.
 */
#include "game/level/ObjectEnabler.h"

#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"

void ObjectEnabler::FirstActivation() {
    engine::Component::FirstActivation();
    const int index = engine::Engine::Current().settings().GetInt(SettingsKeyOfTheObject, 0);
    // A stored index may not fit this list: with three objects 0 to 2 are accepted, while -1 or 3
    // activates nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= ObjectsToEnable.size()) return;
    if (engine::SceneObject* chosen = ObjectsToEnable[static_cast<std::size_t>(index)].get())
        chosen->SetActive(true);
}

namespace {
const auto registration = engine::reflect::Register<ObjectEnabler>("ObjectEnabler")
                              .Field("SettingsKeyOfTheObject", &ObjectEnabler::SettingsKeyOfTheObject)
                              .Field("ObjectsToEnable", &ObjectEnabler::ObjectsToEnable);
}  // namespace
