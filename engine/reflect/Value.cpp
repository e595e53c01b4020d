/*
 * Names the kinds of a stored argument and turns its value into text, both by way of the variant's
 * index read as an ArgKind.
 */
#include "engine/reflect/Value.h"

#include <fmt/core.h>

namespace engine::reflect {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    return "none";
}

ArgKind KindOf(const Value& value) {
    // Works because ArgKind lists its values in the order of Value's alternatives: a bool sits at
    // index 3, which is ArgKind::Bool. Reordering either one alone breaks this.
    return static_cast<ArgKind>(value.index());
}

std::string ToText(const Value& value) {
    switch (KindOf(value)) {
        case ArgKind::None:
            return "";
        case ArgKind::Int:
            return std::to_string(std::get<int>(value));
        case ArgKind::Float:
            // fmt writes the shortest digits that read back as the same float, so 0.1f gives "0.1"
            // where std::to_string would give "0.100000".
            return fmt::format("{}", std::get<float>(value));
        case ArgKind::Bool:
            return std::get<bool>(value) ? "true" : "false";
        case ArgKind::String:
            return std::get<std::string>(value);
        case ArgKind::Object: {
            const Object* o = std::get<Ref<Object>>(value).get();
            return o ? o->ToString() : "null";
        }
    }
    return "";
}

}  // namespace engine::reflect
