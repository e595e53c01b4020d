/*
 * Turns live object trees into JSON text through reflection. Both public functions go through
 * WriteTops, which makes one WriterContext and walks the trees twice with it. The first walk is
 * run for its side effect: whenever a field refers to an object of the trees, the context gives
 * that object an id. The second walk produces the output, and finds in the same context the ids it
 * has to write on the objects. The walks must therefore share the context and run in this order.
 */
#include "engine/content/ContentWriter.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentFolder.h"
#include "engine/content/PathContext.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine::content {

namespace {

using nlohmann::json;
using reflect::FieldTypeOf;

// Names references as content files do. The first walk only notes which objects are referred to (so
// that they get ids); the second writes.
class WriterContext : public reflect::JsonContext {
public:
    // The trees are gathered before any reference is named, so that a field can refer to an object
    // that the walk reaches later and still be recognised as pointing inside the trees.
    WriterContext(const std::vector<const SceneObject*>& tops, const ContentFolder* content)
        : m_content(content) {
        for (const SceneObject* top : tops)
            Collect(*top);
    }

    // Error and Resolve belong to the reading half of JsonContext. Writing has no use for them, so
    // they are stubs: Resolve finds nothing and leaves its result untouched.
    void Error(const std::string&, const std::string&) override {}
    bool Resolve(const json&, const reflect::FieldType&, const std::string&, Object*&) override {
        return false;
    }

    // Tries the possible forms in turn: an asset by name, then an object of the written trees by
    // id, then a template by name, and null for the rest. A component is named through the object
    // that owns it.
    json Name(const Object& target, const reflect::FieldType& refType) override {
        if (const auto* asset = dynamic_cast<const Asset*>(&target)) {
            const std::string* name = m_content ? m_content->AssetNameOf(*asset) : nullptr;
            return json{{"asset", name ? *name : asset->name()}};
        }
        const auto* component = dynamic_cast<const Component*>(&target);
        const auto* object =
            component ? &component->sceneObject() : dynamic_cast<const SceneObject*>(&target);
        if (!object) return nullptr;
        json named;
        // Checked before the templates, so that an object of the written trees is named by its id
        // even when the content also knows it as a template. IdOf makes the id here if this is the
        // first reference to the object.
        if (m_inTree.count(object)) {
            named = json{{"ref", IdOf(*object)}};
        } else if (const std::string* name = m_content ? m_content->TemplateNameOf(*object) : nullptr) {
            named = json{{"template", *name}};
        } else {
            return nullptr;
        }
        if (component && NeedsComponentName(*component, refType)) named["component"] = component->TypeName();
        return named;
    }

    // The id of an object that something refers to; empty for the others.
    std::string IdFor(const SceneObject& object) const {
        // Only looks up and never makes an id. During the first walk an object may still come back
        // empty because the reference to it has not been met yet; that output is discarded.
        const auto it = m_ids.find(&object);
        return it == m_ids.end() ? std::string() : it->second;
    }

private:
    void Collect(const SceneObject& object) {
        m_inTree.insert(&object);
        for (const auto& child : object.children())
            Collect(*child);
    }
    const std::string& IdOf(const SceneObject& object) {
        auto it = m_ids.find(&object);
        if (it != m_ids.end()) return it->second;
        // Never empty: an empty id cannot be read back.
        const std::string base = object.name().empty() ? "unnamed" : object.name();
        std::string id = base;
        // Counts up until the id is free. Three referred-to objects named Crate get "Crate",
        // "Crate#2" and "Crate#3". If an object really named "Crate#2" took its id first, the
        // second Crate moves on to "Crate#3".
        for (int n = 2; m_used.count(id); ++n)
            id = base + "#" + std::to_string(n);
        m_used.insert(id);
        return m_ids.emplace(&object, id).first->second;
    }

    const ContentFolder* m_content;
    std::unordered_set<const SceneObject*> m_inTree;
    // Ids in the making: IdOf adds an entry at the first reference to an object and never changes
    // it afterwards, so later references and the object itself agree on the id.
    std::unordered_map<const SceneObject*, std::string> m_ids;
    std::unordered_set<std::string> m_used;
};

json WriteObject(const SceneObject& object, WriterContext& context) {
    json out = json::object();
    out["name"] = object.name();
    if (const std::string id = context.IdFor(object); !id.empty()) out["id"] = id;
    // From here to the scale, a property is written only when it differs from the value tested
    // against, so whatever reads the file has to assume these same values for missing keys.
    if (object.tag() != "Untagged") out["tag"] = object.tag();
    if (object.layer() != 0) out["layer"] = object.layer();
    if (!object.activeSelf()) out["active"] = false;
    const Transform& placement = object.transform();
    if (placement.localPosition() != glm::vec3(0.0f))
        out["position"] = reflect::WriteJson(FieldTypeOf<glm::vec3>(), &placement.localPosition(), context);
    // The quaternion is given as w, x, y, z, so this is the identity. The comparison goes by
    // component: the negated identity turns nothing either, yet it is written out.
    if (placement.localRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        out["rotation"] = reflect::WriteJson(FieldTypeOf<glm::quat>(), &placement.localRotation(), context);
    if (placement.localScale() != glm::vec3(1.0f))
        out["scale"] = reflect::WriteJson(FieldTypeOf<glm::vec3>(), &placement.localScale(), context);
    json components = json::array();
    for (const auto& component : object.components()) {
        const reflect::TypeInfo* type = reflect::TypeRegistry::Get().TypeOf(*component);
        // A type without a create function is skipped like an unregistered one, since a reader
        // would have no way to make the component again.
        if (!component->alive() || !type || !type->create) continue;
        json written = json::object();
        written["type"] = type->name;
        if (!component->enabled()) written["enabled"] = false;
        // References held in the fields reach WriterContext::Name through this WriteJson call,
        // which is how the first walk hands out ids.
        reflect::ForEachField(*type, type->fromObject(*component),
                              [&](const reflect::FieldInfo& f, void* at) {
                                  written[f.name] = reflect::WriteJson(*f.type, at, context);
                              });
        components.push_back(std::move(written));
    }
    if (!components.empty()) out["components"] = std::move(components);
    json children = json::array();
    for (const auto& child : object.children())
        if (!child->destroyed()) children.push_back(WriteObject(*child, context));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

json WriteTops(const std::vector<const SceneObject*>& tops, const ContentFolder* content) {
    // One walk would not do. If the second top refers to the first, the first has already been
    // written by the time its id is made, and would lack the id the reference names.
    WriterContext context(tops, content);
    for (const SceneObject* top : tops)
        WriteObject(*top, context);  // assigns the ids of every object referred to
    json objects = json::array();
    for (const SceneObject* top : tops)
        objects.push_back(WriteObject(*top, context));
    return objects;
}

}  // namespace

std::string WriteSceneJson(const Scene& scene, const ContentFolder* content) {
    std::vector<const SceneObject*> tops;
    for (const auto& root : scene.roots())
        if (!root->destroyed()) tops.push_back(root.get());
    return json{{"objects", WriteTops(tops, content)}}.dump(2);
}

std::string WriteTemplateJson(const SceneObject& top, const ContentFolder* content) {
    // One top gives an array of exactly one object, so element 0 is there, and it is written
    // without the "objects" wrapper that a scene has.
    return WriteTops({&top}, content)[0].dump(2);
}

}  // namespace engine::content
