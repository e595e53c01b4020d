#pragma once
// The splashing water volumes of a level's scenery, from its terrain's height grid.
#include <cstddef>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

namespace modelgen {

// The "Water" object of the scenery template: a trigger volume with a `WaterSplash` over each run of grid
// cells drawn with water (a triangle with every corner at or under `water`), where `height(column, row)` is
// the land at the grid corner (xs[column], zs[row]); and the splash they share. Null without water.
nlohmann::json WaterObject(const std::vector<float>& xs, const std::vector<float>& zs,
                           const std::function<float(std::size_t, std::size_t)>& height, float water);

}  // namespace modelgen
