#pragma once
// The content folder of one run of the game: scenes (scenes/NAME.json), templates (templates/NAME.json)
// and data assets (assets/KIND/NAME.json), read from JSON on first use. Templates and assets live as long
// as the folder object; make one per engine run, since the game changes some assets while it plays.
//
// Entry points for the program and the scenario runner:
//   ContentFolder(dir) + UseContentFolder(engine, folder)  scenes load by name through the scene manager
//   CheckContent(dir)                                      every problem of a content folder, one line each
//   (engine/content/Dump.h, engine/content/FieldText.h: dump, fields as text, operations by name)
//
// Every problem is one line naming the file and the JSON path:
//   content/scenes/Level1.json: /objects/3/components/0/levelTime: expected a number, found "sixty"
// A file with any problem does not load; nothing is half loaded and nothing crashes.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Errors.h"
#include "engine/object/Asset.h"
#include "engine/object/Scene.h"
#include "engine/scene/SceneBuilding.h"
#include "engine/scene/SceneManager.h"

namespace engine {
class Engine;
}

namespace engine::content {

// A content file that does not load; what() is its problem lines joined by newlines.
class ContentError : public Error {
public:
    explicit ContentError(std::vector<std::string> lines);
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

class ContentFolder {
public:
    explicit ContentFolder(std::filesystem::path root);
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::filesystem::path& root() const { return m_root; }

    // Names found in the folder, sorted ("Level1", "Tower", "levels/StoryLevels").
    std::vector<std::string> SceneNames() const;
    std::vector<std::string> TemplateNames() const;
    std::vector<std::string> AssetNames() const;
    bool HasScene(const std::string& name) const;

    // Builds scene `name` into `scene` (which must not be running). Throws ContentError.
    void LoadScene(const std::string& name, Scene& scene);
    // The same from JSON text; `file` names it in messages.
    void LoadSceneText(const std::string& text, const std::string& file, Scene& scene);
    // Builds scene `name` over several frames: the file is read and parsed on a worker thread, the objects
    // are made by the building's Continue on the calling thread. Throws ContentError for a bad name.
    std::unique_ptr<SceneBuilding> StartSceneBuild(const std::string& name);

    // The top object of a template (never running), loaded on first use. Throws ContentError.
    SceneObject& Template(const std::string& name);
    // A data asset, loaded on first use. Throws ContentError.
    Asset& GetAsset(const std::string& name);
    template <typename T>
    T& GetAsset(const std::string& name) {
        T* typed = dynamic_cast<T*>(&GetAsset(name));
        if (!typed) throw ContentError({FilePath("assets", name) + ": is not of the type asked for"});
        return *typed;
    }
    // The name a template's top object or an asset was loaded under; nullptr for anything else.
    const std::string* TemplateNameOf(const Object& object) const;
    const std::string* AssetNameOf(const Object& object) const;

    // Loads every asset, template and scene; their problems, one line each, in file order.
    std::vector<std::string> Check();

    // "ROOT/scenes/NAME.json" as shown in messages.
    std::string FilePath(const std::string& folder, const std::string& name) const;

private:
    friend class TreeReader;
    // One template or asset file: loading while its fields are read, then loaded or failed for good.
    struct Entry {
        enum class State { Loading, Loaded, Failed };
        State state = State::Loading;
        Object* object = nullptr;  // the template's top object or the asset, once made
        std::unique_ptr<Asset> asset;
        std::vector<std::string> problems;
        bool retry = false;       // failed only for where it was asked for (too deep there): load again
        int height = 0;           // of a template: how deep its tree goes below the top object
        std::size_t created = 0;  // of a template: its objects and components
    };
    // Loads of templates and assets that wait on one another's loads (a template copying a template that
    // copies another…) nest at most this deep.
    static constexpr int kMaxLoadNesting = 128;
    // Marks `entry` failed when the loads already under way nest too deep; true when it may load.
    bool EnterLoad(Entry& entry, const std::string& file);
    Entry& LoadTemplate(const std::string& name);
    void BuildScene(const nlohmann::json& document, const std::string& file, Scene& scene);
    Entry& LoadAsset(const std::string& name);
    std::vector<std::string> NamesIn(const std::string& folder) const;

    std::filesystem::path m_root;
    Scene m_templates{"Templates"};
    std::map<std::string, std::unique_ptr<Entry>> m_templateEntries;
    std::map<std::string, std::unique_ptr<Entry>> m_assetEntries;
    int m_loadNesting = 0;
    // How deep below the top of the file being loaded first the current load's top objects sit: a copy of a
    // template loads that template's file from inside the copying file's tree.
    int m_baseDepth = 0;
};

// Scenes of a content folder for the scene manager: Has is true for the folder's scene files, Build
// throws ContentError (which the scene manager logs) when a scene does not load.
class ContentSceneSource : public SceneSource {
public:
    explicit ContentSceneSource(std::shared_ptr<ContentFolder> folder) : m_folder(std::move(folder)) {}
    bool Has(const std::string& name) const override { return m_folder->HasScene(name); }
    void Build(const std::string& name, Scene& scene) override { m_folder->LoadScene(name, scene); }
    std::unique_ptr<SceneBuilding> StartBuilding(const std::string& name) override {
        return m_folder->StartSceneBuild(name);
    }
    ContentFolder& folder() { return *m_folder; }

private:
    std::shared_ptr<ContentFolder> m_folder;
};

// Makes `engine`'s scene manager load scenes from `folder`, and its models come from folder/models.
void UseContentFolder(Engine& engine, std::shared_ptr<ContentFolder> folder);

// Every problem of the content folder at `root` (and of the type registrations), one line each; empty
// when everything loads.
std::vector<std::string> CheckContent(const std::filesystem::path& root);

// Whether `name` is a safe content name: letters, digits, '_', '-', ' ', '.', and '/' between parts,
// never "..", never absolute.
bool IsContentName(const std::string& name);

}  // namespace engine::content
