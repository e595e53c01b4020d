/*
 * Puts the types of the components on a folder's template and scene objects into one set, then
 * returns the creatable component types missing from it. Scenes and templates are loaded through
 * the folder to do this.
 */
#include "engine/content/UnusedTypes.h"

#include <algorithm>
#include <set>

#include "engine/content/ContentFolder.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::content {

namespace {

// Walks up the base chain of each component: if B derives from A and an object carries only B,
// both enter the set.
void CollectUsed(const SceneObject& object, std::set<const reflect::TypeInfo*>& used) {
    for (const auto& component : object.components())
        for (const reflect::TypeInfo* type = reflect::TypeRegistry::Get().TypeOf(*component); type;
             type = type->base())
            used.insert(type);
    for (const auto& child : object.children())
        CollectUsed(*child, used);
}

}  // namespace

std::vector<UnusedType> UnusedComponentTypes(ContentFolder& folder) {
    std::set<const reflect::TypeInfo*> used;
    for (const std::string& name : folder.TemplateNames()) {
        try {
            CollectUsed(folder.Template(name), used);
        } catch (const ContentError&) {
        }
    }
    for (const std::string& name : folder.SceneNames()) {
        Scene scene(name);
        try {
            folder.LoadScene(name, scene);
        } catch (const ContentError&) {
            // Roots that the scene holds when the load throws are not counted.
            continue;
        }
        for (const auto& root : scene.roots())
            CollectUsed(*root, used);
    }
    std::vector<UnusedType> unused;
    // A type with no create function cannot be placed on an object, so it is not reported.
    for (const auto& type : reflect::TypeRegistry::Get().types())
        if (type->category == reflect::TypeCategory::Component && type->create && !used.count(type.get()))
            unused.push_back({type->name, type->sourceFile});
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return unused;
}

}  // namespace engine::content
