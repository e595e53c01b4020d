/*
 * Prints an object tree depth first: both public functions hand over to one recursive helper,
 * which writes an object, its live components and then its children one level deeper. Destroyed
 * roots and children are left out.
 */
#include "frontend/scenario/TreeDump.h"

#include <string>

#include "engine/scene/Scene.h"

namespace frontend::scenario {

namespace {
void DumpAt(std::ostream& out, const engine::SceneObject& object, int depth) {
    // Two spaces a level: an object at depth 2 starts four spaces in, its component dashes six.
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out << indent << object.path();
    if (!object.activeSelf()) out << " (inactive)";
    if (object.tag() != "Untagged") out << " tag=" << object.tag();
    if (object.layer() != 0) out << " layer=" << object.layer();
    out << '\n';
    for (const auto& component : object.components()) {
        if (!component->alive()) continue;
        out << indent << "  - " << component->TypeName();
        if (!component->enabled()) out << " (disabled)";
        out << '\n';
    }
    // Skipping a destroyed child drops its whole subtree.
    for (const auto& child : object.children())
        if (!child->destroyed()) DumpAt(out, *child, depth + 1);
}
}  // namespace

void DumpObject(std::ostream& out, const engine::SceneObject& object) {
    DumpAt(out, object, 0);
}

void DumpScene(std::ostream& out, const engine::Scene& scene) {
    out << "scene " << scene.name() << '\n';
    // Roots start at depth 1 so that they sit indented under the scene line.
    for (const auto& root : scene.roots())
        if (!root->destroyed()) DumpAt(out, *root, 1);
}

}  // namespace frontend::scenario
