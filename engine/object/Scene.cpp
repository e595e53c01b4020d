/*
 * Owns the top-level objects of a tree and finds objects in it by path or by a full walk, parents
 * before children. New objects enter through Adopt, which links them to the scene before any
 * lifecycle step can run.
 */
#include "engine/object/Scene.h"

#include "engine/object/Lifecycle.h"

namespace engine {

Scene::~Scene() {
    // Objects of a scene that never ran have no lifecycle to finish; the engine unloads running ones
    // before they get here.
    m_roots.clear();
}

SceneObject& Scene::CreateObject(std::string name, bool active) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    object->m_activeSelf = active;
    return Adopt(std::move(object));
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object) {
    SceneObject& ref = *object;
    object->m_parent = nullptr;
    object->m_scene = this;
    m_roots.push_back(std::move(object));
    ref.transform().ParentChanged();
    // Comes last, because the steps it runs may ask for the object's scene, parent or transform.
    if (m_running && ref.activeSelf()) Lifecycle::Activate(ref);
    return ref;
}

SceneObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : m_roots) {
        if (root->destroyed() || root->name() != first) continue;
        SceneObject* node = root.get();
        // For "/A/B/C", first is "A" and rest is "B/C"; each turn of the loop below takes one name
        // off rest.
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        while (node && !rest.empty()) {
            const auto next = rest.find('/');
            node = node->FindChild(rest.substr(0, next));
            rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
        }
        // When roots share a name, the next one is tried if the path breaks off under this one.
        // Below the root there is no such retry: FindChild's first match decides.
        if (node) return node;
    }
    return nullptr;
}

namespace {
void Collect(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (const auto& child : object.children())
        Collect(*child, out);
}
}  // namespace

std::vector<SceneObject*> Scene::AllObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& root : m_roots)
        Collect(*root, out);
    return out;
}

}  // namespace engine
