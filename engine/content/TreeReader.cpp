/*
 * Builds scene objects, templates and assets from JSON in two passes. The first creates the tree,
 * sets names, transforms and ids, and queues each component or asset with its JSON in m_pending;
 * the second, ReadFields or repeated ReadSomeFields, fills the reflected fields. References are
 * resolved in the second pass, through Resolve, so a field can name an object that stands further
 * down the file. Templates come from the content folder, which may start nested loads. Problems
 * are collected with their paths while reading goes on, so one load can report several.
 */
#include "engine/content/TreeReader.h"

#include <fmt/core.h>

#include <algorithm>
#include <string_view>

#include "engine/content/ContentFolder.h"
#include "engine/reflect/TemplateCopy.h"

namespace engine::content {

using nlohmann::json;
using reflect::Describe;
using reflect::FieldType;
using reflect::FieldTypeOf;
using reflect::JoinPath;
using reflect::TypeCategory;
using reflect::TypeInfo;
using reflect::TypeRegistry;

namespace {
// Gives null both for a missing key and for a value of another kind; callers that word the two
// cases differently look again. The pointer leads into `value` and is good only while that JSON
// lives.
const std::string* StringAt(const json& value, const char* key) {
    const auto it = value.find(key);
    return it != value.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}
}  // namespace

TreeReader::TreeReader(ContentFolder& folder, std::string file, std::vector<std::string>& problems)
    : m_folder(folder), m_file(std::move(file)), m_problems(problems) {}

// Marks the whole read as failed, even where the caller carries on with the next key or object. An
// empty path, meaning the document itself, is shown as "/".
void TreeReader::Error(const std::string& path, const std::string& message) {
    m_failed = true;
    m_problems.push_back(m_file + ": " + (path.empty() ? "/" : path) + ": " + message);
}

// An object that cannot be built is left out and its siblings are still tried, so the list may be
// shorter than "objects". A returned tree is therefore no sign of success; the recorded problems
// are.
std::vector<std::unique_ptr<SceneObject>> TreeReader::BuildScene(const json& document) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    const json* objects = SceneObjects(document);
    if (!objects) return roots;
    roots.reserve(objects->size());
    for (std::size_t i = 0; i < objects->size(); ++i)
        if (auto object = BuildTopObject(*objects, i)) roots.push_back(std::move(object));
    return roots;
}

// Unknown keys are reported without giving up, while a missing or wrongly typed "objects" returns
// null because there is nothing to walk. The result points into `document`.
const json* TreeReader::SceneObjects(const json& document) {
    if (!document.is_object()) {
        Error("", "expected a scene {\"objects\": [...]}, found " + Describe(document));
        return nullptr;
    }
    for (const auto& [key, value] : document.items())
        if (key != "objects") Error(JoinPath("", key), "unknown key \"" + key + "\" of a scene");
    const auto objects = document.find("objects");
    if (objects == document.end()) {
        Error("", "a scene needs \"objects\"");
        return nullptr;
    }
    if (!objects->is_array()) {
        Error("/objects", "expected a list of objects, found " + Describe(*objects));
        return nullptr;
    }
    return &*objects;
}

// Lets a caller build the scene one top object at a time, with the same problem paths as
// BuildScene. `index` must be below the size of `objects`.
std::unique_ptr<SceneObject> TreeReader::BuildTopObject(const json& objects, std::size_t index) {
    return BuildObject(objects[index], JoinPath("/objects", index));
}

std::unique_ptr<SceneObject> TreeReader::BuildTemplate(const json& document) {
    return BuildObject(document, "");
}

namespace {
// Moves the content folder's base depth for as long as it lives.
struct DepthShift {
    // Shifts add up when loads nest: from base 0, a copy at depth 3 whose file copies another at
    // depth 2 loads that one at base 5. The destructor puts the old base back on early returns and
    // exceptions too.
    DepthShift(int& base, int by) : base(base), saved(base) { base += by; }
    ~DepthShift() { base = saved; }
    DepthShift(const DepthShift&) = delete;
    DepthShift& operator=(const DepthShift&) = delete;
    int& base;
    int saved;
};
}  // namespace

// Called before anything is created, so a refused object or copy costs no memory. On success it
// records the greatest depth reached and adds `count` to the running total.
bool TreeReader::Count(int depth, std::size_t count, const std::string& path) {
    // Depth counts from the top of the first file of this load, so that copies loading their templates'
    // files from deep inside a tree never nest further than the limit on the call stack either.
    if (depth + m_folder.m_baseDepth > kMaxDepth) {
        // Set when the file's own depth is within the limit and only the base it is loaded under
        // pushes it over, which tells this failure apart from a file that is too deep by itself.
        m_tooDeepInside = m_tooDeepInside || (depth <= kMaxDepth && m_folder.m_baseDepth > 0);
        Error(path, "objects are nested more than " + std::to_string(kMaxDepth) + " deep" +
                        " (copies of templates included)");
        return false;
    }
    // Written as a subtraction so that a huge count cannot wrap around. m_created stays within the
    // limit because this test comes before the addition: with a limit of 100 and 98 created, 2
    // more pass and 3 are refused.
    if (count > kMaxCreated - m_created) {
        Error(path, fmt::format("the file would create {} objects and components, more than the limit of {}",
                                m_created + count, kMaxCreated));
        return false;
    }
    m_height = std::max(m_height, depth);
    m_created += count;
    return true;
}

std::unique_ptr<SceneObject> TreeReader::BuildObject(const json& value, const std::string& path, int depth) {
    if (!value.is_object()) {
        Error(path, "expected an object {\"name\": ...}, found " + Describe(value));
        return nullptr;
    }
    if (value.contains("template")) return BuildFromTemplate(value, path, depth);
    const auto components = value.find("components");
    // The object itself plus one for each component entry, so three entries count 4. A
    // "components" that is no list adds nothing here and is reported by ReadComponents.
    const std::size_t own =
        1 + (components != value.end() && components->is_array() ? components->size() : 0);
    if (!Count(depth, own, path)) return nullptr;
    // "Object" remains the name when the JSON gives none.
    auto object = std::make_unique<SceneObject>("Object");
    ReadObjectKeys(*object, value, path);
    // Components are queued before the children are built, so ReadFields later works through a
    // parent's components ahead of its children's.
    ReadComponents(*object, value, path, false);
    if (const auto children = value.find("children"); children != value.end()) {
        const std::string at = JoinPath(path, "children");
        if (!children->is_array()) {
            Error(at, "expected a list of objects, found " + Describe(*children));
        } else {
            // A child that fails is skipped and the others are still built, which brings their
            // problems out in the same load.
            for (std::size_t i = 0; i < children->size(); ++i)
                if (auto child = BuildObject((*children)[i], JoinPath(at, i), depth + 1))
                    object->AdoptChild(std::move(child));
        }
    }
    return object;
}

std::unique_ptr<SceneObject> TreeReader::BuildFromTemplate(const json& value, const std::string& path,
                                                           int depth) {
    const std::string at = JoinPath(path, "template");
    // Reported, but the rest is still read so that further problems in this object show up too.
    if (value.contains("children"))
        Error(JoinPath(path, "children"), "an object made from a template takes no \"children\"");
    const std::string* name = StringAt(value, "template");
    if (!name) {
        Error(at, "expected the name of a template, found " + Describe(value["template"]));
        return nullptr;
    }
    if (!IsContentName(*name)) {
        Error(at, "\"" + *name + "\" is not a valid template name");
        return nullptr;
    }
    // The lambda ends the shift as soon as the load returns. Count below adds `depth` to the base
    // itself, so a shift still in force there would count the depth twice.
    ContentFolder::Entry& entry = [&]() -> ContentFolder::Entry& {
        const DepthShift shift(m_folder.m_baseDepth, depth);
        return m_folder.LoadTemplate(*name);
    }();
    // Still loading means this call runs inside the load of that same template, directly or
    // through others: A copies B, and B copies A. Going on would never end.
    if (entry.state == ContentFolder::Entry::State::Loading) {
        Error(at, "template \"" + *name + "\" contains a copy of itself");
        return nullptr;
    }
    if (entry.state == ContentFolder::Entry::State::Failed) {
        Error(at, "template \"" + *name + "\" does not load");
        // The template's own problems are added as they stand, after the line that says where this
        // file asked for it.
        m_problems.insert(m_problems.end(), entry.problems.begin(), entry.problems.end());
        return nullptr;
    }
    // The copy is charged as a whole: a template of height 4 placed at depth 3 must fit as depth
    // 7, and its full number of objects and components goes into this file's total.
    if (!Count(depth + entry.height, entry.created, path)) return nullptr;
    std::unique_ptr<SceneObject> object = CloneTree(*static_cast<SceneObject*>(entry.object));
    // Changes go to the clone, not to the loaded template. Keys that are absent here leave the
    // values the clone brought along.
    ReadObjectKeys(*object, value, path);
    ReadComponents(*object, value, path, true);
    return object;
}

// With `ofCopy` the entries adjust components the copy already has; otherwise each entry adds a
// new one. The `set` list lives for one object, so every copy starts matching afresh.
void TreeReader::ReadComponents(SceneObject& object, const json& value, const std::string& path,
                                bool ofCopy) {
    const auto components = value.find("components");
    if (components == value.end()) return;
    const std::string at = JoinPath(path, "components");
    if (!components->is_array()) {
        Error(at, "expected a list of components, found " + Describe(*components));
        return;
    }
    std::vector<const Component*> set;  // components of a copy that an entry already set
    for (std::size_t i = 0; i < components->size(); ++i)
        BuildComponent(object, (*components)[i], JoinPath(at, i), ofCopy ? &set : nullptr);
}

// Applies just the keys that are present, which lets the same code fill a new object and override
// a copy. A bad value is reported and leaves that property as it was.
void TreeReader::ReadObjectKeys(SceneObject& object, const json& value, const std::string& path) {
    for (const auto& [key, member] : value.items()) {
        // Paths are built only where they are needed: most keys read without a problem.
        const auto at = [&path, &key = key] { return JoinPath(path, key); };
        if (key == "name" || key == "tag") {
            if (!member.is_string())
                Error(at(), "expected a string, found " + Describe(member));
            else if (key == "name")
                object.SetName(member.get<std::string>());
            else
                object.SetTag(member.get<std::string>());
        } else if (key == "components" || key == "children" || key == "template") {
            continue;  // read by the caller
        } else if (key == "layer") {
            // The range is tested at 64 bits before the conversion to int, since 4294967296 cut to
            // 32 bits would pass as layer 0. A value written as 3.0 is not an integer here and is
            // refused.
            if (!member.is_number_integer() || member.get<std::int64_t>() < 0 ||
                member.get<std::int64_t>() > 31)
                Error(at(), "expected a layer from 0 to 31, found " + Describe(member));
            else
                object.SetLayer(member.get<int>());
        } else if (key == "active") {
            if (!member.is_boolean())
                Error(at(), "expected true or false, found " + Describe(member));
            else
                object.SetActive(member.get<bool>());
        } else if (key == "position" || key == "scale") {
            glm::vec3 v{0.0f};
            if (reflect::ReadJson(FieldTypeOf<glm::vec3>(), &v, member, *this, at())) {
                if (key == "position")
                    object.transform().SetLocalPosition(v);
                else
                    object.transform().SetLocalScale(v);
            }
        } else if (key == "rotation") {
            // The identity rotation, with w first as glm's constructor takes it.
            glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
            if (reflect::ReadJson(FieldTypeOf<glm::quat>(), &q, member, *this, at()))
                object.transform().SetLocalRotation(q);
        } else if (key == "id") {
            RegisterId(object, member, at());
        } else {
            Error(at(), "unknown key \"" + key + "\" of an object");
        }
    }
}

// try_emplace keeps the first entry, so after a duplicate the id still leads to the first object,
// whose path goes into the message. Ids inside a copied template are not entered here, because
// cloning does not pass through this method; {"ref": id, "child": "A/B"} on the copy reaches its
// inner objects.
void TreeReader::RegisterId(SceneObject& object, const json& value, const std::string& path) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        Error(path, "expected an id (a string), found " + Describe(value));
        return;
    }
    const auto [it, added] = m_ids.try_emplace(value.get<std::string>(), &object, path);
    if (!added) Error(path, "duplicate id " + Describe(value) + " (first at " + it->second.second + ")");
}

// A null `copySet` means create a component; otherwise it lists the copy's components that earlier
// entries have taken, and this entry takes the next match.
void TreeReader::BuildComponent(SceneObject& object, const json& value, const std::string& path,
                                std::vector<const Component*>* copySet) {
    if (!value.is_object()) {
        Error(path, "expected a component {\"type\": ...}, found " + Describe(value));
        return;
    }
    const std::string* typeName = StringAt(value, "type");
    if (!typeName) {
        Error(value.contains("type") ? JoinPath(path, "type") : path,
              "a component needs \"type\", the name of its type");
        return;
    }
    const TypeInfo* type = TypeRegistry::Get().Find(*typeName);
    if (!type || type->category != TypeCategory::Component) {
        Error(JoinPath(path, "type"), "unknown component type \"" + *typeName + "\"");
        return;
    }
    Component* component = nullptr;
    // With two components of type T in the copy, the first T entry sets the first and the second
    // entry the second; a third is an error. IsA also lets an entry name a base type.
    if (copySet) {
        // In a copy of a template the entry sets fields of the copy's next component of that type.
        for (const auto& c : object.components()) {
            const TypeInfo* actual = TypeRegistry::Get().TypeOf(*c);
            if (actual && actual->IsA(*type) &&
                std::find(copySet->begin(), copySet->end(), c.get()) == copySet->end()) {
                component = c.get();
                break;
            }
        }
        if (!component) {
            Error(JoinPath(path, "type"), "the copy has no further " + *typeName + " to set");
            return;
        }
        copySet->push_back(component);
        // The entry may have named a base type, so the component's actual type takes over; its
        // derived fields can then be found, and fromObject below fits the object.
        type = TypeRegistry::Get().TypeOf(*component);
    } else {
        if (!type->create) {
            Error(JoinPath(path, "type"), *typeName + " cannot be created from content (it is abstract)");
            return;
        }
        // Ownership passes from the created pointer to one of the component type and on to the
        // object. The static_cast relies on the category test above.
        component = &object.AddComponent(
            std::unique_ptr<Component>(static_cast<Component*>(type->create().release())));
    }
    // Set now rather than with the fields, which is why ReadSomeFields passes over this key.
    if (const auto enabled = value.find("enabled"); enabled != value.end()) {
        if (enabled->is_boolean())
            component->SetEnabled(enabled->get<bool>());
        else
            Error(JoinPath(path, "enabled"), "expected true or false, found " + Describe(*enabled));
    }
    // The fields wait until all ids are registered. The queue keeps a plain pointer to the JSON
    // and the address of the component, so both the document and the built tree must stay alive
    // and in place until the fields are read.
    m_pending.push_back({type->fromObject(*component), type, &value, path, true});
}

// An asset is not part of a scene tree, so "ref" is switched off for this reader before its fields
// are queued. The returned asset still has its initial field values until ReadFields runs.
std::unique_ptr<Asset> TreeReader::BuildAsset(const json& document) {
    m_allowObjectRefs = false;
    if (!document.is_object()) {
        Error("", "expected an asset {\"type\": ...}, found " + Describe(document));
        return nullptr;
    }
    const std::string* typeName = StringAt(document, "type");
    if (!typeName) {
        Error(document.contains("type") ? "/type" : "", "an asset needs \"type\", the name of its type");
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Get().Find(*typeName);
    if (!type || type->category != TypeCategory::Asset) {
        Error("/type", "unknown asset type \"" + *typeName + "\"");
        return nullptr;
    }
    if (!type->create) {
        Error("/type", *typeName + " cannot be created from content (it is abstract)");
        return nullptr;
    }
    std::unique_ptr<Asset> asset(static_cast<Asset*>(type->create().release()));
    // Marked as no component, so an "enabled" key of an asset is looked up as an ordinary field.
    m_pending.push_back({type->fromObject(*asset), type, &document, "", false});
    return asset;
}

void TreeReader::ReadFields() {
    ReadSomeFields(fieldsLeft());
}

// `count` is a number of queued components or assets, not of single fields, so a caller can spread
// the work: with 5 queued and a count of 2, successive calls leave 3, 1 and 0. Call it only once
// the whole tree is built, or references to later ids fail.
std::size_t TreeReader::ReadSomeFields(std::size_t count) {
    for (; count > 0 && m_fieldsRead < m_pending.size(); --count) {
        // This reference holds only while m_pending does not grow, so nothing reached from the
        // loop may build components with this same reader.
        const Pending& pending = m_pending[m_fieldsRead++];
        for (const auto& [key, member] : pending.value->items()) {
            if (key == "type" || (pending.isComponent && key == "enabled")) continue;
            const std::string at = JoinPath(pending.path, key);
            const reflect::BoundField field = reflect::FindField(*pending.type, pending.self, key);
            if (!field) {
                Error(at, pending.type->name + " has no field \"" + key + "\"");
                continue;
            }
            reflect::ReadJson(*field.info->type, field.address, member, *this, at);
        }
    }
    // Emptied only when all entries are done, because m_fieldsRead is an index into the list until
    // then.
    if (m_fieldsRead == m_pending.size()) {
        m_pending.clear();
        m_fieldsRead = 0;
    }
    return fieldsLeft();
}

// Finds what the reference names before "child" and "component" narrow it. `key` must be present
// in `value`, as it is indexed for the message.
Object* TreeReader::ResolveBase(const json& value, const std::string& key, const std::string& path) {
    const std::string at = JoinPath(path, key);
    const std::string* name = StringAt(value, key.c_str());
    if (!name) {
        Error(at, "expected a string, found " + Describe(value[key]));
        return nullptr;
    }
    if (key == "ref") {
        if (!m_allowObjectRefs) {
            Error(at, "a data asset cannot refer to scene objects");
            return nullptr;
        }
        const auto it = m_ids.find(*name);
        if (it == m_ids.end()) {
            Error(at, "no object with id \"" + *name + "\" in this file");
            return nullptr;
        }
        return it->second.first;
    }
    if (!IsContentName(*name)) {
        Error(at, "\"" + *name + "\" is not a valid " + key + " name");
        return nullptr;
    }
    // Read after this file's tree is built: only one level deeper on the call stack.
    const DepthShift shift(m_folder.m_baseDepth, 1);
    ContentFolder::Entry& entry = key == "asset" ? m_folder.LoadAsset(*name) : m_folder.LoadTemplate(*name);
    if (entry.state == ContentFolder::Entry::State::Failed) {
        Error(at, key + " \"" + *name + "\" does not load");
        m_problems.insert(m_problems.end(), entry.problems.begin(), entry.problems.end());
        return nullptr;
    }
    // An entry that is still loading passes if its object is already there, since a reference
    // needs only the address and not finished contents. Without an object there is nothing to
    // point at.
    if (!entry.object) Error(at, key + " \"" + *name + "\" refers back to the template that copies it");
    return entry.object;
}

Object* TreeReader::ResolveChild(const json& value, const std::string& kind, Object* base,
                                 const std::string& path) {
    const std::string at = JoinPath(path, "child");
    const std::string* names = StringAt(value, "child");
    auto* object = dynamic_cast<SceneObject*>(base);
    if (!names || kind != "ref" || !object) {
        Error(at, names ? "only a {\"ref\": id} reaches into its object's children"
                        : "expected a path of child names \"A/B\", found " + Describe(value["child"]));
        return nullptr;
    }
    // Takes one name per round: "A/B" looks up "A" and leaves "B", then looks up "B" under A and
    // leaves nothing. A slash at the end changes nothing, so "A/" means "A".
    std::string_view rest = *names;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        SceneObject* child = object->FindChild(name);
        if (!child) {
            Error(at, "\"" + object->name() + "\" has no child \"" + std::string(name) + "\"");
            return nullptr;
        }
        object = child;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return object;
}

// Works in a fixed order: check the keys, find the base, step down to the child, then choose the
// component. `out` counts only when the result is true, as a missing component sets it to null.
bool TreeReader::Resolve(const json& value, const FieldType& refType, const std::string& path, Object*& out) {
    const char* expected = "expected a reference {\"ref\": id}, {\"asset\": name} or {\"template\": name}";
    if (!value.is_object()) {
        Error(path, std::string(expected) + ", found " + Describe(value));
        return false;
    }
    // Holds the one key that names the base. A second such key is refused rather than ranked, so
    // {"ref": ..., "asset": ...} is an error.
    std::string kind;
    for (const auto& [key, member] : value.items()) {
        if (key == "ref" || key == "asset" || key == "template") {
            if (!kind.empty()) {
                Error(path, "a reference names one of \"ref\", \"asset\" or \"template\"");
                return false;
            }
            kind = key;
        } else if (key != "component" && key != "child") {
            Error(JoinPath(path, key), "unknown key \"" + key + "\" of a reference");
            return false;
        }
    }
    if (kind.empty()) {
        Error(path, std::string(expected) + ", found " + Describe(value));
        return false;
    }
    Object* base = ResolveBase(value, kind, path);
    if (!base) return false;
    if (value.contains("child")) {
        base = ResolveChild(value, kind, base, path);
        if (!base) return false;
    }
    auto* object = dynamic_cast<SceneObject*>(base);
    if (const auto component = value.find("component"); component != value.end()) {
        const std::string at = JoinPath(path, "component");
        const TypeInfo* type =
            component->is_string() ? TypeRegistry::Get().Find(component->get<std::string>()) : nullptr;
        if (!object || !type || type->category != TypeCategory::Component) {
            Error(at,
                  object ? "unknown component type " + Describe(*component) : "only objects have components");
            return false;
        }
        // A named component is returned without asking refType, so whether it suits the field is
        // not decided here.
        out = reflect::FindComponent(*object, *type);
        if (!out) Error(at, Describe(value[kind]) + " has no " + type->name);
        return out != nullptr;
    }
    out = base;
    if (refType.accepts(base) || !object) return true;  // a wrong asset type is reported by the field
    // With no component named, the first one in the object's order that the field takes is chosen;
    // a reference to a later one has to give "component".
    for (const auto& c : object->components())
        if (refType.accepts(c.get())) {
            out = c.get();
            return true;
        }
    Error(path, Describe(value[kind]) + " has no " + reflect::TypeLabel(refType.target));
    return false;
}

json TreeReader::Name(const Object&, const FieldType&) {
    return nullptr;  // reading never names objects
}

}  // namespace engine::content
