#pragma once
// Reflected fields and bindable operations of live components, by name, with values as text: the
// scenario runner's `set`, `expect field` and `call`.
//
// A value's text is its JSON as in content files ("60", "0.5", "true", "[1, 2, 3]", "\"Start\""), where a
// bare word stands for a string or an enum value ("Playing") and references are object paths
// ("/Canvas/Play"; see engine/content/PathContext.h). Every failure throws engine::ArgumentError with a
// message naming the object, type, field or operation at fault.
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class SceneObject;
class Component;
}  // namespace engine

namespace engine::content {

class ContentFolder;

// "TowerDefense::Level::LevelManager.levelTime" -> {"TowerDefense::Level::LevelManager", "levelTime"}.
// Throws when there is no '.' after the type.
std::pair<std::string, std::string> SplitMember(std::string_view typeAndMember);

// The first component of `object` of the registered type `type` (or derived from it).
Component& ComponentOf(SceneObject& object, std::string_view type);

std::string GetFieldText(SceneObject& object, std::string_view type, std::string_view field);
// `content` (optional) lets the value name templates and assets ({"asset": "levels/Story"}).
void SetFieldText(SceneObject& object, std::string_view type, std::string_view field, std::string_view text,
                  ContentFolder* content = nullptr);
// Whether the field holds the value `text` means (numbers compared as the field stores them, so 0.1
// matches a float field holding 0.1f). `found` receives the field's text.
bool FieldMatches(SceneObject& object, std::string_view type, std::string_view field, std::string_view text,
                  std::string* found = nullptr);

// Calls the operation with the argument read as the kind the operation takes: "" for none, "3",
// "0.5", "true", any text for a string (quotes optional), an object path or "null" for an object.
void CallOperation(SceneObject& object, std::string_view type, std::string_view operation,
                   std::string_view argument);

}  // namespace engine::content
