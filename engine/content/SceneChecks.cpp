/*
 * Keeps one list of registered checks and gathers their lines for a scene.
 */
#include "engine/content/SceneChecks.h"

namespace engine::content {

namespace {
// Built on first use, so static initialisers of other files can register in any order.
std::vector<SceneCheck>& Checks() {
    static std::vector<SceneCheck> checks;
    return checks;
}
}  // namespace

void AddSceneCheck(SceneCheck check) {
    Checks().push_back(std::move(check));
}

std::vector<std::string> RunSceneChecks(const Scene& scene) {
    std::vector<std::string> lines;
    for (const SceneCheck& check : Checks())
        for (std::string& line : check(scene))
            lines.push_back(std::move(line));
    return lines;
}

}  // namespace engine::content
