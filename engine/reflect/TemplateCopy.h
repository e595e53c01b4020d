#pragma once
// Copy from template: a deep copy of a scene-object tree (a template's top object, or any live object).
// Names, tags, layers, active flags, local placements, components with their enabled flags and every
// reflected field are copied; references that pointed into the original tree point at the matching
// copies, references to anything outside it (other objects, assets, templates) are kept. Fields that are
// not reflected keep the defaults a new component starts with. Components of unregistered types cannot be
// copied: they are left out and logged.
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/object/SceneObject.h"

namespace engine {

class Scene;

// The copy, detached: no scene, no lifecycle yet.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& original);

// The copy as a new top-level object of `scene`, or the last child of `parent`; in a running scene its
// components run their creation steps before this returns.
SceneObject& CopyFromTemplate(const SceneObject& original, Scene& scene);
SceneObject& CopyFromTemplate(const SceneObject& original, SceneObject& parent);
// The copy as a new top-level object of the current engine's active scene, placed at a world position
// and rotation (or a child of `parent`, keeping that world placement).
SceneObject& CopyFromTemplate(const SceneObject& original, const glm::vec3& position,
                              const glm::quat& rotation, SceneObject* parent = nullptr);
SceneObject& CopyFromTemplate(const SceneObject& original);

}  // namespace engine
