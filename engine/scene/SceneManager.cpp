/*
 * Owns the active scene and a second one whose objects outlive scene changes, and swaps the active
 * one on request. A load asked for during a frame is only noted, and CompletePending carries it
 * out later; a background load advances by one slice on each such call and is activated on a call
 * after the one that completes it. Both ways end in Replace, which unloads the old scene and
 * activates the new one. A scene that fails to build leaves the active one in place.
 */
#include "engine/scene/SceneManager.h"

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Lifecycle.h"

namespace engine {

// The one background load in progress. The SceneLoad is shared with the caller, who can go on
// reading it after this record is gone; the scene stays owned here until Replace takes it.
struct SceneManager::Background {
    std::shared_ptr<SceneLoad> load;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<SceneBuilding> building;  // null: built at once in the first slice
    bool built = false;

    // Ends the load without a scene (a newer request, a failure).
    void Abandon(bool failed) {
        load->m_done = true;
        load->m_failed = failed;
    }
};

SceneManager::SceneManager(Engine& engine)
    : m_engine(engine),
      m_active(std::make_unique<Scene>("")),
      m_surviving(std::make_unique<Scene>("Surviving")) {
    m_active->m_running = true;
    m_surviving->m_running = true;
}

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::Register(const std::string& name, Builder builder) {
    m_builders[name] = std::move(builder);
}

bool SceneManager::Exists(const std::string& name) const {
    return m_builders.count(name) || (m_source && m_source->Has(name));
}

// A registered builder wins over the source when both know the name. On an exception the partly
// built scene is dropped and the caller gets null.
std::unique_ptr<Scene> SceneManager::Build(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    try {
        if (auto it = m_builders.find(name); it != m_builders.end())
            it->second(*scene);
        else if (m_source && m_source->Has(name))
            m_source->Build(name, *scene);
        else {
            log::Error("Scene '{}' does not exist", name);
            return nullptr;
        }
    } catch (const std::exception& e) {
        log::Error("Cannot load scene '{}': {}", name, e.what());
        return nullptr;
    }
    return scene;
}

bool SceneManager::Load(const std::string& name) {
    if (!m_engine.inFrame()) return LoadNow(name);
    if (!Exists(name)) {
        log::Error("Scene '{}' does not exist", name);
        return false;
    }
    // True only says that the scene exists; building it can still fail later. A second Load before
    // CompletePending overwrites the first.
    m_pendingName = name;
    return true;
}

bool SceneManager::LoadNow(const std::string& name) {
    auto scene = Build(name);
    if (!scene) return false;
    Replace(std::move(scene));
    return true;
}

std::shared_ptr<const SceneLoad> SceneManager::LoadInBackground(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->m_name = name;
    if (!Exists(name)) {
        log::Error("Scene '{}' does not exist", name);
        load->m_done = load->m_failed = true;
        return load;
    }
    if (m_background) m_background->Abandon(false);  // a newer request replaces an older one
    auto background = std::make_unique<Background>();
    background->load = load;
    background->scene = std::make_unique<Scene>(name);
    // A scene with a registered builder gets no building and is made whole by Build in one slice.
    if (!m_builders.count(name) && m_source) {
        try {
            background->building = m_source->StartBuilding(name);
        } catch (const std::exception& e) {
            log::Error("Cannot load scene '{}': {}", name, e.what());
            load->m_done = load->m_failed = true;
            // The older request was already abandoned above, so its record goes too.
            m_background.reset();
            return load;
        }
    }
    m_background = std::move(background);
    return load;
}

void SceneManager::CompletePending() {
    if (!m_pendingName.empty()) {
        // The name is taken out before loading, so a Load made by a builder or a creation step
        // meanwhile can leave a new name that is kept for the next call.
        const std::string name = std::exchange(m_pendingName, {});
        // A direct load wins over a background one, which ends as done but not failed.
        if (m_background) {
            m_background->Abandon(false);
            m_background.reset();
        }
        LoadNow(name);
        return;
    }
    if (m_background) ContinueBackground();
}

void SceneManager::ContinueBackground() {
    Background& background = *m_background;
    SceneLoad& load = *background.load;
    if (background.built) {
        // The activation gets a frame of its own: creation steps of a whole scene are work too.
        std::unique_ptr<Background> done = std::move(m_background);
        // The record has left m_background by now because creation steps run in here and may start
        // another background load; the local owner keeps both references valid. Done is set
        // afterwards, so whoever sees it finds the scene already swapped in.
        Replace(std::move(background.scene));
        load.m_done = true;
        return;
    }
    try {
        if (background.building) {
            background.built =
                background.building->Continue(*background.scene, SceneBuilding::Clock::now() + m_buildSlice);
            load.m_progress = background.building->progress();
        } else {
            background.scene = Build(load.m_name);
            background.built = background.scene != nullptr;
            if (!background.built) {
                // Build has logged the reason already.
                background.Abandon(true);
                m_background.reset();
                return;
            }
            load.m_progress = 1;
        }
    } catch (const std::exception& e) {
        // Logging comes before the reset, which destroys the background record and may free the
        // load with it.
        log::Error("Cannot load scene '{}': {}", load.m_name, e.what());
        background.Abandon(true);
        m_background.reset();
    }
}

namespace {
// Objects are freed only at the end of a frame, so pointers taken here stay valid for the walk.
std::vector<SceneObject*> TopLevelSnapshot(const Scene& scene) {
    std::vector<SceneObject*> roots;
    for (const auto& root : scene.roots())
        roots.push_back(root.get());
    return roots;
}
}  // namespace

void SceneManager::Unload(Scene& scene) {
    // Every object is disabled before any is destroyed, so nothing sees a half-destroyed scene.
    for (SceneObject* root : TopLevelSnapshot(scene))
        if (!root->destroyed() && root->activeSelf() && root->scene() == &scene) Lifecycle::Deactivate(*root);
    // Take the roots out first so that each destruction does not search and shift the root list.
    while (!scene.m_roots.empty()) {
        // Roots added to the scene during destruction land in the emptied list and are taken by
        // the next round.
        std::vector<std::unique_ptr<SceneObject>> doomed = std::move(scene.m_roots);
        scene.m_roots.clear();
        for (auto& root : doomed) {
            Lifecycle::DestroyNow(*root);
            // With a current engine the object's memory passes to it; without one the object is
            // freed when the local list ends.
            if (Engine* engine = Engine::TryCurrent()) engine->Bury(std::move(root));
        }
    }
}

// The new scene becomes the active one before the old is unloaded, so a Find made during the
// unloading searches the new scene. It is marked running only after the old one is gone and before
// its own objects are activated.
void SceneManager::Replace(std::unique_ptr<Scene> scene) {
    std::unique_ptr<Scene> old = std::move(m_active);
    m_active = std::move(scene);
    Unload(*old);
    m_active->m_running = true;
    // Creation steps may move objects to the surviving set, so walk a snapshot.
    for (SceneObject* root : TopLevelSnapshot(*m_active))
        if (!root->destroyed() && root->activeSelf() && root->parent() == nullptr) Lifecycle::Activate(*root);
}

void SceneManager::UnloadAll() {
    Unload(*m_active);
    Unload(*m_surviving);
}

// Moves the whole tree the object belongs to, since scenes own only top-level objects. Nothing
// happens when the tree has no scene or already survives.
void SceneManager::KeepAcrossScenes(SceneObject& object) {
    SceneObject& top = object.root();
    Scene* from = top.scene();
    if (!from || from == m_surviving.get()) return;
    for (auto it = from->m_roots.begin(); it != from->m_roots.end(); ++it) {
        if (it->get() != &top) continue;
        // Ownership leaves the slot before the erase, which would otherwise destroy the object.
        std::unique_ptr<SceneObject> owned = std::move(*it);
        from->m_roots.erase(it);
        owned->m_scene = m_surviving.get();
        m_surviving->m_roots.push_back(std::move(owned));
        return;
    }
}

SceneObject* SceneManager::Find(std::string_view path) const {
    // On equal paths the active scene's object hides the surviving one.
    if (SceneObject* found = m_active->Find(path)) return found;
    return m_surviving->Find(path);
}

}  // namespace engine
