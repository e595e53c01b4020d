#pragma once
// Scenes and templates written back as content files, in the form ContentFolder reads: objects that are
// referred to get an id, references to the content's templates and assets keep their names, references to
// anything else outside the written tree are written as null. Components of unregistered types are left
// out.
#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::content {

class ContentFolder;

// {"objects": [...]}, indented.
std::string WriteSceneJson(const Scene& scene, const ContentFolder* content = nullptr);
// The object itself, as a template file holds it.
std::string WriteTemplateJson(const SceneObject& top, const ContentFolder* content = nullptr);

}  // namespace engine::content
