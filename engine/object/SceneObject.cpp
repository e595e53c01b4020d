/*
 * Keeps the object tree: each parent owns its children, a scene owns its roots, and objects point
 * back up without owning. Just the top object of a tree carries the scene pointer, so scene()
 * climbs to find it. Calls that change the tree or the active flag update the links first and then
 * compare the state before and after, so that Lifecycle is called when activity in the hierarchy
 * really changed. Detach is the common way out of a tree, used for both moving and destroying.
 */
#include "engine/object/SceneObject.h"

#include <algorithm>

#include "engine/base/Errors.h"
#include "engine/loop/Engine.h"
#include "engine/object/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name) : m_name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children go first so that no child outlives the parent it points to. A deep tree is taken apart from
    // its deepest objects up, so that destroying it never recurses once per level.
    std::vector<std::unique_ptr<SceneObject>> pending = std::move(m_children);
    m_children.clear();
    while (!pending.empty()) {
        SceneObject* last = pending.back().get();
        if (last->m_children.empty()) {
            pending.pop_back();  // a leaf: destroys its components only
            continue;
        }
        // The emptied object stays in pending beneath its children and is popped as a leaf once
        // they are gone. The pointer to it survives growth of the vector, which moves the owning
        // pointers and not the objects.
        for (auto& child : last->m_children)
            pending.push_back(std::move(child));
        last->m_children.clear();
    }
    m_components.clear();
}

void SceneObject::SetLayer(int layer) {
    // Refused before anything changes, so a failed call leaves the old layer in place.
    if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("A layer is a number from 0 to 31", "layer");
    if (m_layer == layer) return;
    m_layer = layer;
    m_transform.NotifyWatchers();  // the physics files colliders by layer
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (!o->m_activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active || m_destroyed) return;
    // Under an inactive parent both readings are false, so the flag changes but no step runs until
    // the parent becomes active.
    const bool wasActive = activeInHierarchy();
    m_activeSelf = active;
    if (!Lifecycle::Running(*this)) return;
    const bool isActive = activeInHierarchy();
    if (!wasActive && isActive)
        Lifecycle::Activate(*this);
    else if (wasActive && !isActive)
        Lifecycle::Deactivate(*this);
}

Scene* SceneObject::scene() const {
    const SceneObject* top = this;
    while (top->m_parent)
        top = top->m_parent;
    return top->m_scene;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The back pointer and the list entry must be in place before ComponentAdded, whose creation
    // step may use the object and look for its components.
    component->m_object = this;
    m_components.push_back(std::move(component));
    Lifecycle::ComponentAdded(ref);
    return ref;
}

// The child starts without components, so there is nothing to activate here; AddComponent gives
// each one its lifecycle as it joins.
SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name));
    SceneObject& ref = *child;
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return ref;
}

SceneObject& SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject& ref = *child;
    child->m_parent = this;
    // A former top-level object drops its scene pointer, since from now on its scene is that of
    // the tree it joins.
    child->m_scene = nullptr;
    m_children.push_back(std::move(child));
    ref.m_transform.ParentChanged();
    if (Lifecycle::Running(ref) && ref.activeInHierarchy()) Lifecycle::Activate(ref);
    return ref;
}

// Looks at direct children alone and returns the first match in sibling order, passing over
// destroyed ones.
SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : m_children)
        if (!child->m_destroyed && child->m_name == name) return child.get();
    return nullptr;
}

void SceneObject::SetAsLastSibling() {
    Scene* owner = m_parent ? nullptr : scene();
    // A reference cannot be null, so the object's own child list stands for "no siblings", the
    // case of a top object without a scene.
    auto& siblings = m_parent ? m_parent->m_children : owner ? owner->m_roots : m_children;
    if (&siblings == &m_children) return;
    const auto self =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    // Moves this object to the end and keeps the order of the others: B in A, B, C, D gives A, C,
    // D, B.
    if (self != siblings.end()) std::rotate(self, self + 1, siblings.end());
}

SceneObject& SceneObject::root() {
    SceneObject* top = this;
    while (top->m_parent)
        top = top->m_parent;
    return *top;
}

std::string SceneObject::path() const {
    // Up the parent chain, then the names in order: no recursion, however deep the object sits.
    std::vector<const std::string*> names;
    std::size_t length = 0;
    for (const SceneObject* o = this; o; o = o->m_parent) {
        names.push_back(&o->m_name);
        // One more for the slash: "Canvas" and "Play" need 7 + 5 = 12 characters, the length of
        // "/Canvas/Play".
        length += o->m_name.size() + 1;
    }
    std::string path;
    path.reserve(length);
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path.append("/").append(**it);
    return path;
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto take = [this](std::vector<std::unique_ptr<SceneObject>>& from) -> std::unique_ptr<SceneObject> {
        // From the back: teardown goes last to first, so each removal is at the end.
        for (auto it = from.rbegin(); it != from.rend(); ++it) {
            if (it->get() != this) continue;
            std::unique_ptr<SceneObject> owned = std::move(*it);
            // A reverse iterator's base lies one place past its element, so the step forward is
            // needed: for the last of 3, it.base() is place 3 and next(it).base() is place 2, the
            // entry to erase.
            from.erase(std::next(it).base());
            return owned;
        }
        return nullptr;
    };
    std::unique_ptr<SceneObject> owned;
    if (m_parent)
        owned = take(m_parent->m_children);
    else if (m_scene)
        owned = take(m_scene->m_roots);
    m_parent = nullptr;
    m_scene = nullptr;
    return owned;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == m_parent) return;
    // Climbing from the new parent meets this object if the move would close a loop, which would
    // leave the parent walks without an end.
    for (const SceneObject* p = newParent; p; p = p->m_parent)
        if (p == this)
            throw InvalidOperationError("Cannot make '" + m_name + "' a child of its own descendant");
    // The scene, world placement and activity all depend on the current parent chain, so they are
    // read before Detach clears it.
    Scene* targetScene = newParent ? newParent->scene() : scene();
    const glm::vec3 worldPosition = m_transform.position();
    const glm::quat worldRotation = m_transform.rotation();
    const glm::vec3 worldScale = m_transform.lossyScale();
    const bool wasActive = activeInHierarchy();
    const bool wasRunning = Lifecycle::Running(*this);

    std::unique_ptr<SceneObject> owned = Detach();
    // An object that neither a parent nor a scene owns gives nothing to move.
    if (!owned) return;
    if (newParent) {
        m_parent = newParent;
        newParent->m_children.push_back(std::move(owned));
    } else {
        m_scene = targetScene;
        if (targetScene) targetScene->m_roots.push_back(std::move(owned));
    }
    m_transform.ParentChanged();
    if (keepWorld) {
        m_transform.SetPosition(worldPosition);
        m_transform.SetRotation(worldRotation);
        const Transform* p = m_transform.parent();
        const glm::vec3 parentScale = p ? p->lossyScale() : glm::vec3(1.0f);
        // Divided per axis: a world scale of 2 under a parent scale of 4 becomes a local scale of
        // 0.5.
        m_transform.SetLocalScale(worldScale / parentScale);
    }
    if (!Lifecycle::Running(*this)) return;
    const bool isActive = activeInHierarchy();
    // Moving between two active places in running scenes runs no steps. Coming from a scene that
    // was not running counts as becoming active, even if the object's flags were already set.
    if ((!wasActive || !wasRunning) && isActive)
        Lifecycle::Activate(*this);
    else if (wasActive && wasRunning && !isActive)
        Lifecycle::Deactivate(*this);
}

}  // namespace engine
