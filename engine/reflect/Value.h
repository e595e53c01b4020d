#pragma once
// A constant argument of a bindable operation, as stored with a designer event list or given by a script.
#include <string>
#include <type_traits>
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

// The kind of constant an operation or event with an argument of C++ type A takes.
template <typename A>
constexpr ArgKind ArgKindFor() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else
        return ArgKind::Object;
}

}  // namespace engine::reflect
