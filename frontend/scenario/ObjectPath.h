#pragma once
// Object paths of scripts: names from a top-level object of the active scene or of the surviving objects
// down to the object ("/Canvas/StartMenu/PlayButton"; the leading slash is optional). A path must name
// exactly one object: a missing or ambiguous path is an error that names the path and what went wrong.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class SceneManager;
class SceneObject;
}  // namespace engine

namespace engine::reflect {
struct TypeInfo;
}

namespace frontend::scenario {

class PathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one object at `path`. Throws PathError.
engine::SceneObject& ResolvePath(engine::SceneManager& scenes, std::string_view path);

// The registered type named `typeName`. Throws PathError naming the type when none is registered.
const engine::reflect::TypeInfo& ResolveType(std::string_view typeName);
// The first component of `object` that is a `type` (or derived from it). Throws PathError naming the
// object, the type and the types the object does have.
engine::Component& ResolveComponent(engine::SceneObject& object, const engine::reflect::TypeInfo& type);

}  // namespace frontend::scenario
