#pragma once
// Object paths of scripts: names from a top-level object of the active scene or of the surviving objects
// down to the object ("/Canvas/StartMenu/PlayButton"; the leading slash is optional). A path must name
// exactly one object: a missing or ambiguous path is an error that names the path and what went wrong.
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class SceneManager;
class SceneObject;
}  // namespace engine

namespace frontend::scenario {

class PathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one object at `path`. Throws PathError.
engine::SceneObject& ResolvePath(engine::SceneManager& scenes, std::string_view path);
// Whether any object is at `path` (destroyed ones are not). Throws PathError for a malformed path.
bool AnyObjectAt(engine::SceneManager& scenes, std::string_view path);

}  // namespace frontend::scenario
