#pragma once
// A constant argument of a bindable operation, as stored with a designer event list or given by a script.
#include <string>
#include <variant>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine::reflect {

using Value = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

enum class ArgKind { None, Int, Float, Bool, String, Object };

// "none", "int", "float", "bool", "string", "object".
const char* ArgKindName(ArgKind kind);
ArgKind KindOf(const Value& value);
std::string ToText(const Value& value);

}  // namespace engine::reflect
