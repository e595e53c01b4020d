#pragma once
// The triangles that the scene's navigation sources give the mesh build.
#include <vector>

#include "engine/navigation/NavMeshBuild.h"

namespace engine {
class NavigationSource;
}

namespace engine::navigation {

// Every source's box or plane in world space, wound so that faces point out of the shape.
BuildGeometry CollectGeometry(const std::vector<NavigationSource*>& sources);

}  // namespace engine::navigation
