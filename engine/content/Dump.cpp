/*
 * Prints a live object tree as indented text. DumpTree decides the order of the objects and
 * DumpOne writes the lines of one object, its components and their fields, appending to a single
 * string. One PathContext serves the whole dump and names the references met in the fields.
 * Destroyed children and components no longer alive are left out.
 */
#include "engine/content/Dump.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

#include "engine/content/PathContext.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine::content {

namespace {

using reflect::FieldTypeOf;

void DumpOne(const SceneObject& object, int depth, PathContext& context, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    const Transform& placement = object.transform();
    // The rotation is printed as Euler angles, not as the quaternion a content file gets. The
    // local gives WriteJson an address to read from.
    const glm::vec3 euler = placement.localEulerAngles();
    // The tag goes through JSON so that quotes or line breaks in it are escaped and the object
    // stays on one line.
    out += indent + object.path() + " active=" + (object.activeSelf() ? "true" : "false") +
           " tag=" + nlohmann::json(object.tag()).dump() + " layer=" + std::to_string(object.layer()) +
           " position=" +
           reflect::WriteJson(FieldTypeOf<glm::vec3>(), &placement.localPosition(), context).dump() +
           " rotation=" + reflect::WriteJson(FieldTypeOf<glm::vec3>(), &euler, context).dump() +
           " scale=" + reflect::WriteJson(FieldTypeOf<glm::vec3>(), &placement.localScale(), context).dump() +
           "\n";
    for (const auto& component : object.components()) {
        if (!component->alive()) continue;
        out += indent + "  " + component->TypeName() +
               " enabled=" + (component->enabled() ? "true" : "false") + "\n";
        const reflect::TypeInfo* type = reflect::TypeRegistry::Get().TypeOf(*component);
        // An unregistered component keeps the line with its enabled flag but has no fields to
        // list.
        if (!type) continue;
        reflect::ForEachField(
            *type, type->fromObject(*component), [&](const reflect::FieldInfo& f, void* at) {
                out +=
                    indent + "    " + f.name + " = " + reflect::WriteJson(*f.type, at, context).dump() + "\n";
            });
    }
}

// Depth first, each object before its children, with a stack of its own rather than the call stack's.
void DumpTree(const SceneObject& top, int depth, PathContext& context, std::string& out) {
    // Children are pushed last to first because the stack hands back the newest entry. For
    // children A and B, B is pushed and then A, so A and its whole subtree are printed before B.
    std::vector<std::pair<const SceneObject*, int>> stack{{&top, depth}};
    while (!stack.empty()) {
        const auto [object, level] = stack.back();
        stack.pop_back();
        DumpOne(*object, level, context, out);
        const auto& children = object->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (!(*it)->destroyed()) stack.emplace_back(it->get(), level + 1);
    }
}

}  // namespace

std::string DumpScene(const Scene& scene, ContentFolder* content) {
    PathContext context(content);
    std::string out = "scene " + scene.name() + "\n";
    for (const auto& root : scene.roots())
        if (!root->destroyed()) DumpTree(*root, 0, context, out);
    return out;
}

// The object is printed at depth 0 even when it has a parent.
std::string DumpObject(const SceneObject& object, ContentFolder* content) {
    PathContext context(content);
    std::string out;
    DumpTree(object, 0, context, out);
    return out;
}

}  // namespace engine::content
