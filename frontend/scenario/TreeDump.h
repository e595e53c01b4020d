#pragma once
// The text form of a loaded object tree that `dump` prints: one line per object (its path, then what differs
// from an active, untagged object on layer 0), and under it one line per component.
#include <ostream>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace frontend::scenario {

void DumpObject(std::ostream& out, const engine::SceneObject& object);
void DumpScene(std::ostream& out, const engine::Scene& scene);

}  // namespace frontend::scenario
