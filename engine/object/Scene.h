#pragma once
// A scene: a named tree of scene objects. A running scene (the active one, or the set of surviving
// objects) gives its objects their lifecycle; a scene that is not running (a template's tree, a scene
// being built) holds objects whose components have not been created yet.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/SceneObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    bool running() const { return m_running; }

    // New top-level object. Its components get their lifecycle as they are added when the scene runs
    // and the object is active.
    SceneObject& CreateObject(std::string name, bool active = true);
    // Takes ownership of a top-level object built elsewhere.
    SceneObject& Adopt(std::unique_ptr<SceneObject> object);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return m_roots; }

    // Object at a path of names ("/Canvas/Menu/Play" or "Canvas/Menu/Play"); nullptr when missing.
    SceneObject* Find(std::string_view path) const;
    // Every object of the tree, depth first.
    std::vector<SceneObject*> AllObjects() const;

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Lifecycle;

    std::string m_name;
    bool m_running = false;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

}  // namespace engine
