// Checks of dragon-level design run by the content check.
#include <fmt/core.h>

#include <map>
#include <string>
#include <vector>

#include "engine/content/SceneChecks.h"
#include "engine/object/Scene.h"
#include "game/level/MyEndGameScreen.h"
#include "game/level/Star.h"
#include "game/level/ThingMonitor.h"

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

// The parts a level's clock and end screen cannot work without; the game skips what is missing, the
// designer should hear of it before playing.
std::vector<std::string> CheckRequiredParts(const engine::Scene& scene) {
    std::vector<std::string> problems;
    auto require = [&problems](const engine::Component& c, const char* type, bool present,
                               const char* field) {
        if (!present)
            problems.push_back(fmt::format("{} on '{}' has no {}", type, c.sceneObject().path(), field));
    };
    for (const engine::SceneObject* object : scene.AllObjects()) {
        for (const ThingMonitor* m : object->GetComponents<ThingMonitor>()) {
            require(*m, "ThingMonitor", bool(m->Set), "Set");
            require(*m, "ThingMonitor", bool(m->StarSet), "StarSet");
            require(*m, "ThingMonitor", bool(m->CheckpointsText), "CheckpointsText");
            require(*m, "ThingMonitor", bool(m->StarsText), "StarsText");
            require(*m, "ThingMonitor", bool(m->TimeText), "TimeText");
        }
        for (const MyEndGameScreen* e : object->GetComponents<MyEndGameScreen>()) {
            require(*e, "MyEndGameScreen", bool(e->EndGameScreen), "EndGameScreen");
            require(*e, "MyEndGameScreen", bool(e->StarSet), "StarSet");
            require(*e, "MyEndGameScreen", bool(e->endGameMessageText), "endGameMessageText");
            require(*e, "MyEndGameScreen", bool(e->scorePanel), "scorePanel");
        }
    }
    return problems;
}

const bool registered = (engine::content::AddSceneCheck(CheckStarCount),
                         engine::content::AddSceneCheck(CheckRequiredParts), true);

}  // namespace
