#pragma once
// A scene object: a named node of a scene with a tag, a layer (0-31), an own active flag, a transform,
// components and children. It owns its components and its children; a scene owns its top-level objects.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;
    // From the small-object pool, as components are (see SmallObjectPool.h).
    static void* operator new(std::size_t size) { return SmallObjectPool::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) { SmallObjectPool::Free(memory, size); }

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    // [Limit: 0..31] else ArgumentOutOfRangeError
    void SetLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene* scene() const;
    bool destroyed() const { return m_destroyed; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    // First component of type T (or derived from it) that is not destroyed.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) found.push_back(t);
        return found;
    }
    // Depth first from this object; inactive objects are skipped unless `includeInactive`.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    SceneObject* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return m_children; }
    // New child object, active, placed at the parent's origin.
    SceneObject& CreateChild(std::string name);
    // Takes ownership of an object tree built elsewhere as the last child; it keeps its local placement
    // and, in a running scene, gets its lifecycle at once.
    SceneObject& AdoptChild(std::unique_ptr<SceneObject> child);
    // Direct child by name, or nullptr.
    SceneObject* FindChild(std::string_view name) const;
    // Moves the object under `newParent` (nullptr: top level of its scene). With `keepWorld` the world
    // placement stays the same, else the local one does.
    void SetParent(SceneObject* newParent, bool keepWorld = true);
    SceneObject& root();
    // Moves the object after all its siblings (children of its parent, or top-level objects of its scene);
    // layout groups and child-index lookups then see it last.
    void SetAsLastSibling();
    // The path of names from the top of its scene: "/Canvas/StartMenu/PlayButton".
    std::string path() const;

    std::string ToString() const override { return m_name; }

private:
    friend class Scene;
    friend class Lifecycle;
    friend class Engine;
    friend class SceneManager;

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>())
            found.push_back(t);
        for (const auto& child : m_children)
            child->CollectInChildren(found, includeInactive);
    }
    std::unique_ptr<SceneObject> Detach();

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyed = false;
    bool m_destroyQueued = false;
    Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    SceneObject* m_parent = nullptr;
    Scene* m_scene = nullptr;  // set on top-level objects; children ask their root
};

}  // namespace engine

template <typename T>
T* engine::Component::GetComponent() const {
    return m_object->GetComponent<T>();
}
