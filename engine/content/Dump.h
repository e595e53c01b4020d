#pragma once
// The text of a live object tree: every object with its path, active flag, tag, layer and placement, every
// component with its enabled flag and each reflected field as text (engine/content/FieldText.h), one per
// line, children indented. The scenario runner's and the command line's `dump`; two loads of the same
// content give the same text.
#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::content {

class ContentFolder;

// `content` (optional) names references to its templates by template name.
std::string DumpScene(const Scene& scene, ContentFolder* content = nullptr);
std::string DumpObject(const SceneObject& object, ContentFolder* content = nullptr);

}  // namespace engine::content
