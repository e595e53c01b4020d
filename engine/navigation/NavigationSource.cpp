/*
 * Registers the source's fields and shape names for reflection, and adds the source to the
 * navigation world on enabling and removes it on disabling. No geometry is made here.
 */
#include "engine/navigation/NavigationSource.h"

#include "engine/loop/Engine.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

namespace {
const auto& shapeNames = reflect::RegisterEnum<NavigationShape>(
    "engine::NavigationShape", {{"Box", NavigationShape::Box}, {"Plane", NavigationShape::Plane}});
}

const reflect::Register<NavigationSource> NavigationSource::s_registration =
    reflect::Register<NavigationSource>("engine::NavigationSource")
        .Field("shape", &NavigationSource::shape)
        .Field("walkable", &NavigationSource::walkable)
        .Field("area", &NavigationSource::area);

void NavigationSource::EnableStep() {
    NavigationWorld::Current().Add(*this);
}

void NavigationSource::DisableStep() {
    // A missing navigation world is tolerated, as no source list is left to update.
    if (auto* world = Engine::Current().findSubsystem<NavigationWorld>()) world->Remove(*this);
}

}  // namespace engine
