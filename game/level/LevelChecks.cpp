// Checks of dragon-level design run by the content check.
#include <fmt/core.h>

#include <map>
#include <string>
#include <vector>

#include "engine/content/SceneChecks.h"
#include "engine/scene/Scene.h"
#include "game/level/Star.h"

namespace {

// The end screen scores 3 minus the stars left, so a set with more than three stars cannot count them all.
std::vector<std::string> CheckStarCount(const engine::Scene& scene) {
    std::map<const StarsRuntimeSet*, int> starsPerSet;
    for (const engine::SceneObject* object : scene.AllObjects())
        for (const Star* star : object->GetComponents<Star>())
            ++starsPerSet[star->RuntimeSet.get()];
    std::vector<std::string> warnings;
    for (const auto& [set, count] : starsPerSet)
        if (set && count > 3)
            warnings.push_back(
                fmt::format("warning: {} stars join the star set '{}'; a level scores 3 minus the stars "
                            "left, so at most 3 "
                            "stars can count",
                            count, set->name()));
    return warnings;
}

const bool registered = (engine::content::AddSceneCheck(CheckStarCount), true);

}  // namespace
