#pragma once
// Reads one content file: the object tree of a scene or template, or one data asset. Internal to the
// content folder. Objects and components are made first, then fields are read, so a reference may name an
// object that comes later in the file, and templates and assets may refer to one another in a circle.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/Asset.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/FieldJson.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::content {

class ContentFolder;

class TreeReader : public reflect::JsonContext {
public:
    // Problems are added to `problems` as "FILE: PATH: message".
    TreeReader(ContentFolder& folder, std::string file, std::vector<std::string>& problems);

    // First pass over a scene file ({"objects": [...]}): its top objects, with components but no fields.
    std::vector<std::unique_ptr<SceneObject>> BuildScene(const nlohmann::json& document);
    // The same one top object at a time: the list of top objects after checking the form of the file
    // (nullptr after a problem), then the top object at `index` of that list (nullptr after a problem).
    const nlohmann::json* SceneObjects(const nlohmann::json& document);
    std::unique_ptr<SceneObject> BuildTopObject(const nlohmann::json& objects, std::size_t index);
    // First pass over a template file (one object).
    std::unique_ptr<SceneObject> BuildTemplate(const nlohmann::json& document);
    // First pass over an asset file ({"type": "...", fields...}); nullptr after a problem.
    std::unique_ptr<Asset> BuildAsset(const nlohmann::json& document);
    // Second pass: the fields of everything built.
    void ReadFields();
    // The same in pieces: the fields of up to `count` more objects or components. Returns how many are left.
    std::size_t ReadSomeFields(std::size_t count);
    std::size_t fieldsLeft() const { return m_pending.size() - m_fieldsRead; }

    bool failed() const { return m_failed; }
    // How deep the built trees go (0: top objects only) and how many objects and components they hold,
    // counting what copies of templates brought in.
    int height() const { return m_height; }
    std::size_t created() const { return m_created; }
    // Whether the file failed only because it was loaded from deep inside another one.
    bool tooDeepWhereAskedFor() const { return m_tooDeepInside; }

    // Deeper trees are refused, copies of templates included.
    static constexpr int kMaxDepth = 128;
    // One file creates at most this many objects and components, copies of templates included.
    static constexpr std::size_t kMaxCreated = 200'000;

    void Error(const std::string& path, const std::string& message) override;
    bool Resolve(const nlohmann::json& value, const reflect::FieldType& refType, const std::string& path,
                 Object*& out) override;
    nlohmann::json Name(const Object& target, const reflect::FieldType& refType) override;

private:
    struct Pending {
        void* self;
        const reflect::TypeInfo* type;
        const nlohmann::json* value;
        std::string path;
        bool isComponent;
    };

    std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& value, const std::string& path,
                                             int depth = 0);
    std::unique_ptr<SceneObject> BuildFromTemplate(const nlohmann::json& value, const std::string& path,
                                                   int depth);
    // Counts `depth` and `count` more created things in; false (reported at `path`) past a limit.
    bool Count(int depth, std::size_t count, const std::string& path);
    void ReadObjectKeys(SceneObject& object, const nlohmann::json& value, const std::string& path);
    void ReadComponents(SceneObject& object, const nlohmann::json& value, const std::string& path,
                        bool ofCopy);
    // `copySet` (for a copy of a template): the copy's components that entries already set.
    void BuildComponent(SceneObject& object, const nlohmann::json& value, const std::string& path,
                        std::vector<const Component*>* copySet);
    void RegisterId(SceneObject& object, const nlohmann::json& value, const std::string& path);
    Object* ResolveBase(const nlohmann::json& value, const std::string& key, const std::string& path);
    // The object that `value`'s "child" path ("TouchControls/Joystick") names below `base`.
    Object* ResolveChild(const nlohmann::json& value, const std::string& kind, Object* base,
                         const std::string& path);

    ContentFolder& m_folder;
    std::string m_file;
    std::vector<std::string>& m_problems;
    bool m_failed = false;
    bool m_allowObjectRefs = true;
    int m_height = 0;
    bool m_tooDeepInside = false;
    std::size_t m_created = 0;
    std::unordered_map<std::string, std::pair<SceneObject*, std::string>> m_ids;  // id -> object, its path
    std::vector<Pending> m_pending;
    std::size_t m_fieldsRead = 0;  // of m_pending
};

}  // namespace engine::content
