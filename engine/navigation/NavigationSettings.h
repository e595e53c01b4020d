#pragma once
// The navigation settings of a scene: how its mesh is built, what each area kind costs to walk, and whether
// the mesh, the obstacles and the agents' corridors are drawn. At most one per scene counts (the first
// enabled); a scene without one builds with the defaults.
#include <vector>

#include "engine/navigation/NavMeshBuild.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class NavigationSettings : public Component {
public:
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    int tileSize = 48;
    int maxObstacles = 256;
    // Cost per metre of each area kind, by kind; kinds not listed cost 1. [Limit: each >= 1]
    std::vector<float> areaCosts;
    bool debugDraw = false;

    navigation::BuildSettings buildSettings() const;

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    static const reflect::Register<NavigationSettings> s_registration;
};

}  // namespace engine
