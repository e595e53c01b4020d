#pragma once
// References as the scenario runner and `dump` write them: objects by path from the top of the active
// scene or of the surviving objects ("/Canvas/Menu/Play"), components as {"ref": PATH, "component": TYPE}
// unless the field's type already says which component, assets as {"asset": NAME}, templates as
// {"template": NAME}. Reading accepts the same, with {"ref": PATH} and a bare PATH alike.
#include <string>

#include "engine/object/Component.h"
#include "engine/reflect/FieldJson.h"

namespace engine::content {

class ContentFolder;

// Whether a reference to `component` must say which component it means: false when the first component
// of its object that a field of `refType` takes is this one (or when the field takes the object itself).
bool NeedsComponentName(const Component& component, const reflect::FieldType& refType);

class PathContext : public reflect::JsonContext {
public:
    // `content` (optional) lets references name its templates and assets.
    explicit PathContext(ContentFolder* content = nullptr) : m_content(content) {}

    void Error(const std::string& path, const std::string& message) override;
    bool Resolve(const nlohmann::json& value, const reflect::FieldType& refType, const std::string& path,
                 Object*& out) override;
    nlohmann::json Name(const Object& target, const reflect::FieldType& refType) override;

    // The problems seen, joined by "; ".
    const std::string& problems() const { return m_problems; }

private:
    ContentFolder* m_content;
    std::string m_problems;
};

}  // namespace engine::content
