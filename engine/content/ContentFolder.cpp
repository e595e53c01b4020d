/*
 * Turns names into JSON files below one root and keeps what they load. Templates and assets are
 * cached by name: the first request reads the file, builds the object, then fills its fields, and
 * later requests get the same entry. Filling fields may load further templates and assets, so an
 * entry is in its map before its file is read, and a counter limits how deep such loads nest.
 * Scenes are not cached; each load builds into the scene the caller passes. Problems gather as
 * text lines, and the public loaders throw them together as one error.
 */
#include "engine/content/ContentFolder.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/content/ContentSceneBuild.h"
#include "engine/content/DocumentReading.h"
#include "engine/content/SceneChecks.h"
#include "engine/content/TreeReader.h"
#include "engine/loop/Engine.h"
#include "engine/render/mesh/ModelLibrary.h"

namespace engine::content {

using nlohmann::json;

namespace {
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// Every symbolic link under `root` that leads outside it (or nowhere), one problem line each.
std::vector<std::string> LinksLeaving(const std::filesystem::path& root) {
    std::vector<std::string> problems;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        // The iterator lists a linked folder as an entry but does not descend into it, so a link
        // cannot lead this walk out of `root` or around in a circle.
        if (!it->is_symlink(error) || Inside(root, it->path())) continue;
        const std::filesystem::path target = std::filesystem::read_symlink(it->path(), error);
        problems.push_back(it->path().generic_string() +
                           ": a symbolic link leads outside the content folder (to " +
                           target.generic_string() + "); the game does not follow it");
        error.clear();
    }
    return problems;
}
}  // namespace

// The base class is initialised before m_lines, so the lines are joined before they are moved
// from.
ContentError::ContentError(std::vector<std::string> lines)
    : Error(JoinLines(lines)), m_lines(std::move(lines)) {}

bool IsContentName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        // The loop runs one step past the last character so that the final part is checked like
        // the others. "levels/Story" closes its parts at i = 6 and i = 12; "a//b" fails at i = 2,
        // where the part is empty.
        if (i == name.size() || name[i] == '/') {
            const std::string part = name.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == ".." || part.front() == ' ') return false;
            partStart = i + 1;
            continue;
        }
        // std::isalnum is undefined for negative values, which a plain char can hold for bytes
        // above 127.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c) && c != '_' && c != '-' && c != ' ' && c != '.') return false;
    }
    return true;
}

ContentFolder::ContentFolder(std::filesystem::path root) : m_root(std::move(root)) {}

ContentFolder::~ContentFolder() = default;

std::string ContentFolder::FilePath(const std::string& folder, const std::string& name) const {
    return (m_root / folder / (name + ".json")).generic_string();
}

// A name is the path below `folder` without its extension: "assets/levels/Story.json" gives
// "levels/Story". A missing folder gives an empty list, not an error. Files whose names
// IsContentName refuses are left out, since no loader would accept them.
std::vector<std::string> ContentFolder::NamesIn(const std::string& folder) const {
    std::vector<std::string> names;
    const std::filesystem::path base = m_root / folder;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(base, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".json") continue;
        std::string name =
            std::filesystem::relative(it->path(), base, error).replace_extension().generic_string();
        if (IsContentName(name)) names.push_back(std::move(name));
    }
    // Directory iteration has no set order; sorting makes the results the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ContentFolder::SceneNames() const {
    return NamesIn("scenes");
}
std::vector<std::string> ContentFolder::TemplateNames() const {
    return NamesIn("templates");
}
std::vector<std::string> ContentFolder::AssetNames() const {
    return NamesIn("assets");
}

bool ContentFolder::HasScene(const std::string& name) const {
    std::error_code error;
    return IsContentName(name) &&
           std::filesystem::is_regular_file(m_root / "scenes" / (name + ".json"), error);
}

void ContentFolder::LoadScene(const std::string& name, Scene& scene) {
    if (!IsContentName(name)) throw ContentError({"\"" + name + "\" is not a valid scene name"});
    const std::string file = FilePath("scenes", name);
    std::vector<std::string> problems;
    json document;
    if (!ReadDocument(m_root, m_root / "scenes" / (name + ".json"), file, document, problems))
        throw ContentError(problems);
    BuildScene(document, file, scene);
}

void ContentFolder::LoadSceneText(const std::string& text, const std::string& file, Scene& scene) {
    std::vector<std::string> problems;
    json document;
    if (!ParseDocument(text, file, document, problems)) throw ContentError(problems);
    BuildScene(document, file, scene);
}

void ContentFolder::BuildScene(const json& document, const std::string& file, Scene& scene) {
    if (scene.running()) throw InvalidOperationError("A scene is loaded before it runs");
    // The latest possible time serves as the time limit, so the build is not spread over frames as
    // one from StartSceneBuild is.
    ContentSceneBuild(*this, document, file).Continue(scene, SceneBuilding::Clock::time_point::max());
}

std::unique_ptr<SceneBuilding> ContentFolder::StartSceneBuild(const std::string& name) {
    if (!IsContentName(name)) throw ContentError({"\"" + name + "\" is not a valid scene name"});
    return std::make_unique<ContentSceneBuild>(*this, m_root / "scenes" / (name + ".json"),
                                               FilePath("scenes", name));
}

bool ContentFolder::EnterLoad(Entry& entry, const std::string& file) {
    // The load asking is not yet counted, so with 128 loads under way the next one is refused. The
    // caller raises the count only after this returns true.
    if (m_loadNesting < kMaxLoadNesting) return true;
    entry.problems.push_back(file + ": templates and assets wait on one another's loads more than " +
                             std::to_string(kMaxLoadNesting) + " deep");
    entry.state = Entry::State::Failed;
    return false;
}

namespace {
// Counts one load under way for as long as it lives.
struct Nested {
    explicit Nested(int& count) : count(count) { ++count; }
    ~Nested() { --count; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;
    int& count;
};
}  // namespace

ContentFolder::Entry& ContentFolder::LoadTemplate(const std::string& name) {
    std::unique_ptr<Entry>& slot = m_templateEntries[name];
    // An entry is handed back in whatever state it is, still loading or failed included. That
    // stops a template that leads back to itself from loading again without end, and a failed file
    // is not read again unless `retry` is set.
    if (slot && !slot->retry) return *slot;
    if (slot)
        *slot = Entry{};
    else
        slot = std::make_unique<Entry>();
    Entry& entry = *slot;
    const std::string file = FilePath("templates", name);
    if (!EnterLoad(entry, file)) return entry;
    // Drops the count again on every return below and when an exception passes through.
    const Nested nested(m_loadNesting);
    json document;
    if (!ReadDocument(m_root, m_root / "templates" / (name + ".json"), file, document, entry.problems)) {
        entry.state = Entry::State::Failed;
        return entry;
    }
    TreeReader reader(*this, file, entry.problems);
    std::unique_ptr<SceneObject> tree = reader.BuildTemplate(document);
    if (tree && !reader.failed()) {
        // The object is owned by the m_templates scene; the entry only points to it. The pointer,
        // height and count are set before the fields are read, because loads started by those
        // fields may come back to this entry while it is still Loading.
        entry.object = &m_templates.Adopt(std::move(tree));
        entry.height = reader.height();
        entry.created = reader.created();
        reader.ReadFields();
    }
    // Reading the fields can fail after the object was made, so the reader is asked again. The
    // object then stays in place, and the state is what keeps Template from handing it out.
    entry.state = reader.failed() || !entry.object ? Entry::State::Failed : Entry::State::Loaded;
    entry.retry = reader.tooDeepWhereAskedFor();
    entry.problems = UniqueLines(entry.problems);
    return entry;
}

ContentFolder::Entry& ContentFolder::LoadAsset(const std::string& name) {
    std::unique_ptr<Entry>& slot = m_assetEntries[name];
    // Unlike a template, an asset has no second try: the first result stands for the life of this
    // folder object.
    if (slot) return *slot;
    slot = std::make_unique<Entry>();
    Entry& entry = *slot;
    const std::string file = FilePath("assets", name);
    if (!EnterLoad(entry, file)) return entry;
    const Nested nested(m_loadNesting);
    json document;
    if (!ReadDocument(m_root, m_root / "assets" / (name + ".json"), file, document, entry.problems)) {
        entry.state = Entry::State::Failed;
        return entry;
    }
    TreeReader reader(*this, file, entry.problems);
    entry.asset = reader.BuildAsset(document);
    bool failed = reader.failed() || !entry.asset;
    if (entry.asset) {
        entry.asset->SetName(name);
        // Set before the fields are read, as for templates; here the entry itself owns the object.
        entry.object = entry.asset.get();
        reader.ReadFields();
        // OnAfterLoad runs only on an asset whose fields were all read without a problem. What it
        // throws becomes problem lines, so one bad asset does not end a whole Check.
        if (!reader.failed()) {
            try {
                entry.asset->OnAfterLoad();
            } catch (const ArgumentError& error) {
                // The parameter name serves as the JSON path: an error about "levelTime" is
                // reported at "/levelTime".
                reader.Error("/" + error.paramName(), error.what());
            } catch (const std::exception& error) {
                entry.problems.push_back(file + ": " + error.what());
                // This line went straight to the problems and not through the reader, so the
                // failure has to be noted separately.
                failed = true;
            }
        }
    }
    // `failed` was first worked out before the fields were read; this adds what the reader has met
    // since.
    failed = failed || reader.failed();
    entry.state = failed ? Entry::State::Failed : Entry::State::Loaded;
    entry.problems = UniqueLines(entry.problems);
    return entry;
}

SceneObject& ContentFolder::Template(const std::string& name) {
    if (!IsContentName(name)) throw ContentError({"\"" + name + "\" is not a valid template name"});
    Entry& entry = LoadTemplate(name);
    // An entry that is still Loading is refused too, so a half-read template does not get out this
    // way.
    if (entry.state != Entry::State::Loaded) throw ContentError(entry.problems);
    // The cast holds because LoadTemplate stores nothing but a SceneObject in a template's entry.
    return *static_cast<SceneObject*>(entry.object);
}

Asset& ContentFolder::GetAsset(const std::string& name) {
    if (!IsContentName(name)) throw ContentError({"\"" + name + "\" is not a valid asset name"});
    Entry& entry = LoadAsset(name);
    if (entry.state != Entry::State::Loaded) throw ContentError(entry.problems);
    return *entry.asset;
}

const std::string* ContentFolder::TemplateNameOf(const Object& object) const {
    // Goes through all entries and compares addresses, whatever their state. The result points at
    // the map's own key, so it is valid as long as the entry is.
    for (const auto& [name, entry] : m_templateEntries)
        if (entry->object == &object) return &name;
    return nullptr;
}

const std::string* ContentFolder::AssetNameOf(const Object& object) const {
    for (const auto& [name, entry] : m_assetEntries)
        if (entry->object == &object) return &name;
    return nullptr;
}

std::vector<std::string> ContentFolder::Check() {
    std::vector<std::string> problems = LinksLeaving(m_root);
    for (const std::string& name : AssetNames()) {
        // Calls the loader directly, not GetAsset, to collect the problem lines without an
        // exception. The names come from NamesIn and have already passed IsContentName.
        const Entry& entry = LoadAsset(name);
        problems.insert(problems.end(), entry.problems.begin(), entry.problems.end());
    }
    for (const std::string& name : TemplateNames()) {
        const Entry& entry = LoadTemplate(name);
        problems.insert(problems.end(), entry.problems.begin(), entry.problems.end());
    }
    for (const std::string& name : SceneNames()) {
        // Each scene gets a fresh object that is gone before the next one loads, while the
        // templates and assets it brought in stay cached. The scene checks run only on a scene
        // that loaded.
        Scene scene(name);
        try {
            LoadScene(name, scene);
            for (const std::string& line : RunSceneChecks(scene))
                problems.push_back(FilePath("scenes", name) + ": " + line);
        } catch (const ContentError& e) {
            problems.insert(problems.end(), e.lines().begin(), e.lines().end());
        }
    }
    return UniqueLines(problems);
}

void UseContentFolder(Engine& engine, std::shared_ptr<ContentFolder> folder) {
    // The root is read before `folder` is moved into the scene source, which from then on shares
    // ownership and keeps the folder alive.
    engine.subsystem<render::ModelLibrary>().SetFolder(folder->root() / "models");
    engine.scenes().SetSource(std::make_shared<ContentSceneSource>(std::move(folder)));
}

std::vector<std::string> CheckContent(const std::filesystem::path& root) {
    std::vector<std::string> problems;
    std::error_code error;
    // Without this test a missing root would look like an empty one, and the loads below would
    // find nothing to report.
    if (!std::filesystem::is_directory(root, error))
        return {root.generic_string() + ": no such content folder"};
    for (const std::string& problem : reflect::TypeRegistry::Get().Validate())
        problems.push_back("type registration: " + problem);
    ContentFolder folder(root);
    std::vector<std::string> found = folder.Check();
    problems.insert(problems.end(), found.begin(), found.end());
    return problems;
}

}  // namespace engine::content
