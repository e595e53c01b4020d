#pragma once
// Helpers over any placement area.
#include "game/defence/placement/IPlacementArea.h"

namespace TowerDefense::Towers::Placement::PlacementAreaExtensions {

// The world centre of the footprint of `size` that `worldPosition` falls on.
inline glm::vec3 Snap(const IPlacementArea& area, const glm::vec3& worldPosition,
                      const Core::Utilities::IntVector2& size) {
    return area.GridToWorld(area.WorldToGrid(worldPosition, size), size);
}

}  // namespace TowerDefense::Towers::Placement::PlacementAreaExtensions
