#pragma once
// Scenes by name: loading replaces the active scene (its objects get their disable steps, then their
// destruction steps) while objects marked to survive stay. A background load reads its file on a worker
// thread, builds the objects at the end of each frame in a slice of time, and replaces the active scene at
// the end of the frame after the last slice; its progress follows that work from 0 to 1. Scenes come from
// builders registered by name (built in one slice) or from a scene source (the content files).
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilding.h"

namespace engine {

class Engine;

// Where scenes that are not registered in code come from.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool Has(const std::string& name) const = 0;
    // Fills `scene` (not yet running). Throws std::exception with a message naming what is wrong.
    virtual void Build(const std::string& name, Scene& scene) = 0;
    // A building of `name` in pieces for a background load; nullptr builds it at once with Build.
    virtual std::unique_ptr<SceneBuilding> StartBuilding(const std::string&) { return nullptr; }
};

// A background load in progress.
class SceneLoad {
public:
    const std::string& sceneName() const { return m_name; }
    // Fraction of the scene built, 0 to 1; at 1 the scene replaces the active one at the end of the frame.
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool failed() const { return m_failed; }

private:
    friend class SceneManager;
    std::string m_name;
    float m_progress = 0;
    bool m_done = false;
    bool m_failed = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Time a background load builds for at the end of each frame (at least one piece of work is done).
    static constexpr std::chrono::microseconds kDefaultBuildSlice{4000};

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    void SetSource(std::shared_ptr<SceneSource> source) { m_source = std::move(source); }
    bool Exists(const std::string& name) const;

    Scene& active() { return *m_active; }
    const std::string& activeName() const { return m_active->name(); }
    // The objects that survive scene changes.
    Scene& surviving() { return *m_surviving; }

    // Replaces the active scene with `name`: at the end of the current frame when called inside a frame,
    // at once otherwise. False (logged) when no such scene exists.
    bool Load(const std::string& name);
    // Replaces the active scene at once. False (logged) when the scene is missing or fails to build.
    bool LoadNow(const std::string& name);
    // Starts a background load; the scene replaces the active one when the load is done.
    std::shared_ptr<const SceneLoad> LoadInBackground(const std::string& name);
    void SetBuildSlice(std::chrono::microseconds slice) { m_buildSlice = slice; }

    // Marks the top-level object of `object` to survive scene changes.
    void KeepAcrossScenes(SceneObject& object);

    // Object at a path in the active scene, else among the surviving objects.
    SceneObject* Find(std::string_view path) const;

    // End-of-frame step of the engine: completes requested loads.
    void CompletePending();
    // Ends every scene (disable and destruction steps), as at quit.
    void UnloadAll();

private:
    struct Background;
    std::unique_ptr<Scene> Build(const std::string& name);
    void ContinueBackground();
    void Replace(std::unique_ptr<Scene> scene);
    static void Unload(Scene& scene);

    Engine& m_engine;
    std::map<std::string, Builder> m_builders;
    std::shared_ptr<SceneSource> m_source;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_surviving;
    std::string m_pendingName;
    std::unique_ptr<Background> m_background;
    std::chrono::microseconds m_buildSlice = kDefaultBuildSlice;
};

}  // namespace engine
