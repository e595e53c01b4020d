#pragma once
// Checks of level design that the game adds to the content check: each looks at one loaded scene (built,
// not running) and returns what is wrong with it, one line each, without the file name, which the
// content check puts in front. Games register them from static initialisers:
//   static const bool registered = (engine::content::AddSceneCheck(CheckStars), true);
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace engine::content {

using SceneCheck = std::function<std::vector<std::string>(const Scene& scene)>;

void AddSceneCheck(SceneCheck check);
// Every registered check's lines for `scene`, in registration order.
std::vector<std::string> RunSceneChecks(const Scene& scene);

}  // namespace engine::content
