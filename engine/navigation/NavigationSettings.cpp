/*
 * Exposes the scene's navigation values to reflection, packs those that shape the mesh into
 * BuildSettings, and reports the component to the navigation world while it is enabled.
 */
#include "engine/navigation/NavigationSettings.h"

#include "engine/loop/Engine.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

const reflect::Register<NavigationSettings> NavigationSettings::s_registration =
    reflect::Register<NavigationSettings>("engine::NavigationSettings")
        .Field("cellSize", &NavigationSettings::cellSize)
        .Field("cellHeight", &NavigationSettings::cellHeight)
        .Field("agentRadius", &NavigationSettings::agentRadius)
        .Field("agentHeight", &NavigationSettings::agentHeight)
        .Field("agentMaxClimb", &NavigationSettings::agentMaxClimb)
        .Field("agentMaxSlope", &NavigationSettings::agentMaxSlope)
        .Field("tileSize", &NavigationSettings::tileSize)
        .Field("maxObstacles", &NavigationSettings::maxObstacles)
        .Field("areaCosts", &NavigationSettings::areaCosts)
        .Field("debugDraw", &NavigationSettings::debugDraw);

// Copies field by field, so a new build setting must be added here as well as to the registration,
// or the mesh keeps its default. Area costs and the debug switch stay out because they do not
// affect how the mesh is built.
navigation::BuildSettings NavigationSettings::buildSettings() const {
    navigation::BuildSettings s;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.tileSize = tileSize;
    s.maxObstacles = maxObstacles;
    return s;
}

void NavigationSettings::EnableStep() {
    NavigationWorld::Current().Add(*this);
}

void NavigationSettings::DisableStep() {
    // Unlike enabling, this copes with a navigation world that cannot be found, and then does
    // nothing.
    if (auto* world = Engine::Current().findSubsystem<NavigationWorld>()) world->Remove(*this);
}

}  // namespace engine
