/*
 * Turns JSON references into live objects and live objects back into JSON references. Resolve
 * picks a base from a scene path, an asset name or a template name, then narrows a scene object to
 * the component that is named or that the field's type takes. Name writes the reverse form and
 * asks NeedsComponentName whether a path alone would read back as the same component. Problems are
 * not thrown to the caller: they gather in one string, and Resolve returns false.
 */
#include "engine/content/PathContext.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentFolder.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::content {

using nlohmann::json;

// Mirrors the choice Resolve makes when no component is named: the object itself wins if the field
// takes it, otherwise the first accepting component in list order. If that choice is not this
// component, the reference has to name it. The two must change together, or written references
// read back as something else.
bool NeedsComponentName(const Component& component, const reflect::FieldType& refType) {
    const SceneObject& object = component.sceneObject();
    if (refType.accepts(&object)) return true;
    for (const auto& c : object.components())
        if (refType.accepts(c.get())) return c.get() != &component;
    return true;
}

void PathContext::Error(const std::string& path, const std::string& message) {
    if (!m_problems.empty()) m_problems += "; ";
    m_problems += path.empty() ? message : path + ": " + message;
}

bool PathContext::Resolve(const json& value, const reflect::FieldType& refType, const std::string& path,
                          Object*& out) {
    const json* ref = &value;
    if (value.is_object() && value.contains("ref")) ref = &value["ref"];
    Object* base = nullptr;
    if (ref->is_string()) {
        // Without a current engine a path finds nothing and is reported just like a wrong path.
        Engine* engine = Engine::TryCurrent();
        base = engine ? engine->scenes().Find(ref->get<std::string>()) : nullptr;
        if (!base) Error(path, "no object at " + ref->get<std::string>());
    } else if (value.is_object() && (value.contains("asset") || value.contains("template"))) {
        // If both keys are present, "asset" is used and "template" is ignored.
        const bool asset = value.contains("asset");
        const json& name = asset ? value["asset"] : value["template"];
        if (!m_content || !name.is_string()) {
            Error(path, m_content ? "expected a name, found " + reflect::Describe(name)
                                  : "no content folder to take templates and assets from");
            return false;
        }
        try {
            base = asset ? static_cast<Object*>(&m_content->GetAsset(name.get<std::string>()))
                         : &m_content->Template(name.get<std::string>());
        } catch (const ContentError& e) {
            Error(path, e.what());
        }
    } else {
        Error(path, "expected an object path such as /Canvas/Play, found " + reflect::Describe(value));
    }
    if (!base) return false;
    out = base;
    auto* object = dynamic_cast<SceneObject*>(base);
    if (!object) return true;
    if (value.is_object() && value.contains("component")) {
        const json& type = value["component"];
        const reflect::TypeInfo* info =
            type.is_string() ? reflect::TypeRegistry::Get().Find(type.get<std::string>()) : nullptr;
        out = info ? reflect::FindComponent(*object, *info) : nullptr;
        if (!out) Error(path, object->path() + " has no component " + reflect::Describe(type));
        return out != nullptr;
    }
    if (refType.accepts(base)) return true;
    for (const auto& c : object->components())
        if (refType.accepts(c.get())) {
            out = c.get();
            return true;
        }
    Error(path, object->path() + " has no " + reflect::TypeLabel(refType.target));
    return false;
}

json PathContext::Name(const Object& target, const reflect::FieldType& refType) {
    if (const auto* asset = dynamic_cast<const Asset*>(&target)) return json{{"asset", asset->name()}};
    const auto* component = dynamic_cast<const Component*>(&target);
    const auto* objectTarget =
        component ? &component->sceneObject() : dynamic_cast<const SceneObject*>(&target);
    if (!objectTarget) return target.ToString();
    const SceneObject& object = *objectTarget;
    const std::string* templateName = m_content ? m_content->TemplateNameOf(object) : nullptr;
    json named = templateName ? json{{"template", *templateName}} : json(object.path());
    if (!component || !NeedsComponentName(*component, refType)) return named;
    // A bare path string cannot hold a second key, so "/A/B" becomes {"ref": "/A/B"} before the
    // component's type is added; a template reference is an object already.
    if (!named.is_object()) named = json{{"ref", named}};
    named["component"] = component->TypeName();
    return named;
}

}  // namespace engine::content
