#pragma once
// Whether a tower footprint can stand on a spot of a placement area.
#include <cstdint>

namespace TowerDefense::Towers::Placement {

enum class TowerFitStatus : std::int32_t { Fits = 0, Overlaps = 1, OutOfBounds = 2 };

}  // namespace TowerDefense::Towers::Placement
