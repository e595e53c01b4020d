/*
 * Converts reflected fields to and from JSON, steered at run time by each field's type
 * description. ReadJson and WriteJson switch on the field's kind and call themselves for list
 * elements and record members, while ReadValue and WriteValue handle loosely typed call arguments.
 * Reading reports problems to the context together with the path of the offending value and mostly
 * carries on, so that one pass can show several mistakes; a false result means that something was
 * refused, not that the field is untouched. References go through the context in both directions.
 * The writers choose forms that the readers accept, such as shortest decimals for floats and names
 * for enum values.
 */
#include "engine/reflect/FieldJson.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::reflect {

using nlohmann::json;

// Names a found value in error messages. Objects and lists are given by kind only, so that a large
// subtree does not flood the message.
std::string Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "a list";
        case json::value_t::string: {
            std::string text = value.dump();
            // The dumped text includes its quotes. Anything over 48 bytes is cut to 44 plus three
            // dots and a closing quote, which makes 48 again.
            if (text.size() > 48) text = text.substr(0, 44) + "...\"";
            return text;
        }
        default:
            return value.dump();
    }
}

// Builds a JSON Pointer, in which a slash separates steps and must be escaped inside a key. The
// key "a/b" under "/x" gives "/x/a~1b". The tilde is the escape sign, so it is escaped too; going
// character by character keeps the two replacements from touching each other's output.
std::string JoinPath(const std::string& path, const std::string& key) {
    std::string out;
    out.reserve(path.size() + key.size() + 1);
    out += path;
    out += '/';
    if (key.find_first_of("~/") == std::string::npos) return out += key;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JoinPath(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

// Widening a float directly would show its rounding error: 0.1f becomes 0.10000000149011612 as a
// double. Formatting it as the shortest text that identifies the float, "0.1", and parsing that as
// a double makes the JSON show 0.1, and casting back to float gives the same value. Infinities and
// NaN pass through unchanged.
double ShortestDouble(float value) {
    if (!std::isfinite(value)) return value;
    if (value == 0) return 0.0;  // no "-0" in files and dumps
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

namespace {

// The result is false in every case, so that a reader can report and leave in one statement.
bool Fail(JsonContext& context, const std::string& path, const std::string& message) {
    context.Error(path, message);
    return false;
}

bool Expected(JsonContext& context, const std::string& path, const char* what, const json& found) {
    return Fail(context, path, std::string("expected ") + what + ", found " + Describe(found));
}

// Whether a number fits a float (or a double), so that it also writes back as a number.
bool InRange(const json& number, bool singlePrecision) {
    const double d = number.get<double>();
    // For example 1e39 is a finite double but exceeds the largest float, about 3.4e38, so it is
    // refused for a float and accepted for a double.
    return std::isfinite(d) && (!singlePrecision || std::fabs(d) <= std::numeric_limits<float>::max());
}

bool OutOfRange(JsonContext& context, const std::string& path, const json& number, bool singlePrecision) {
    return Fail(context, path,
                number.dump() + " is out of range of a " + (singlePrecision ? "float" : "double"));
}

// Reads `count` numbers of an array into `out`.
bool ReadNumbers(const json& value, float* out, std::size_t count, JsonContext& context,
                 const std::string& path, const char* what) {
    if (!value.is_array() || value.size() != count) return Expected(context, path, what, value);
    // A bad element is reported under its own index and the loop goes on. The good elements are
    // still stored, so after a failure `out` may hold a mix of new and old numbers; only a wrong
    // shape or count leaves it wholly untouched. Callers that need all or nothing pass a local
    // array.
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            ok = Expected(context, JoinPath(path, i), "a number", value[i]);
            continue;
        }
        if (!InRange(value[i], true)) {
            ok = OutOfRange(context, JoinPath(path, i), value[i], true);
            continue;
        }
        out[i] = static_cast<float>(value[i].get<double>());
    }
    return ok;
}

json Numbers(const float* values, std::size_t count) {
    json out = json::array();
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(ShortestDouble(values[i]));
    return out;
}

// Takes either hex text or a list of numbers, and assigns `color` only once everything has been
// read, so a refused value leaves the old colour in place.
bool ReadColor(const json& value, Color& color, JsonContext& context, const std::string& path) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        unsigned channels[4] = {0, 0, 0, 255};
        const bool sized = text.size() == 7 || text.size() == 9;
        bool hex = sized && text[0] == '#';
        // The digits are checked beforehand because stoul throws on text without a number and
        // would silently stop at a bad second digit.
        for (std::size_t i = 1; hex && i < text.size(); ++i)
            hex = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
        if (!hex)
            return Expected(context, path, "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]", value);
        // Each pair of digits starts at 1 + 2i: "#FF8000" has seven characters, so i runs from 0
        // to 2 and yields 255, 128 and 0, while alpha keeps its preset 255. Nine characters give a
        // fourth turn, which reads alpha.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i)
            channels[i] = static_cast<unsigned>(std::stoul(text.substr(1 + i * 2, 2), nullptr, 16));
        color = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
        return true;
    }
    float rgba[4] = {1, 1, 1, 1};
    // Three numbers leave alpha at its preset 1. Any other shape is checked against four, so that
    // ReadNumbers produces the error for wrong lengths and for values that are not lists.
    const std::size_t count = value.is_array() && value.size() == 3 ? 3 : 4;
    if (!ReadNumbers(value, rgba, count, context, path, "a colour [r, g, b, a] or \"#RRGGBB\"")) return false;
    color = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}

// Quaternions far from unit length are taken for mistakes rather than normalised.
constexpr double kMinQuatLength = 1e-6;
constexpr double kMaxQuatLength = 1e6;

// The number of elements decides the meaning: three are Euler angles in degrees, four a quaternion
// with w last. The rotation is assigned only after all checks have passed.
bool ReadQuat(const json& value, glm::quat& rotation, JsonContext& context, const std::string& path) {
    const char* what = "a rotation [x, y, z] in degrees or a quaternion [x, y, z, w]";
    if (value.is_array() && value.size() == 3) {
        float euler[3];
        if (!ReadNumbers(value, euler, 3, context, path, what)) return false;
        rotation = Transform::FromEuler({euler[0], euler[1], euler[2]});
        return true;
    }
    float q[4];
    if (!ReadNumbers(value, q, 4, context, path, what)) return false;
    // The length in double precision: squaring a huge float component overflows to infinity in float, and
    // normalising by infinity would quietly give a zero rotation.
    double squared = 0.0;
    for (const float c : q)
        squared += static_cast<double>(c) * c;
    const double length = std::sqrt(squared);
    // Written as a negated range so that a NaN length would fail as well. A zero quaternion is
    // refused here, before the division below.
    if (!(length >= kMinQuatLength && length <= kMaxQuatLength))
        return Fail(context, path,
                    fmt::format("a rotation quaternion needs a length from {} to {}, found {}",
                                kMinQuatLength, kMaxQuatLength, length));
    // A quaternion that is already unit length is kept bit for bit, so that written content reads back alike.
    const double scale = std::fabs(squared - 1.0) < 1e-6 ? 1.0 : length;
    // The glm constructor takes w first, whereas the JSON has it last. For [0, 0, 0, 2] the
    // squared length is 4, the scale 2, and the result has w = 1.
    rotation = glm::quat(static_cast<float>(q[3] / scale), static_cast<float>(q[0] / scale),
                         static_cast<float>(q[1] / scale), static_cast<float>(q[2] / scale));
    return true;
}

// Brings each accepted number form into a signed 64-bit integer, then checks it against the limits
// of the field's type, so that setInt is never given a number outside them. The field changes only
// on success.
bool ReadInt(const FieldType& type, void* field, const json& value, JsonContext& context,
             const std::string& path) {
    std::int64_t number = 0;
    // Unsigned numbers are asked for first because the library counts them as integers too. Read
    // as signed, 18446744073709551615 would wrap to -1 and could pass the range check.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return Fail(context, path,
                        fmt::format("{} is out of range ({} to {})", u, type.minInt, type.maxInt));
        number = static_cast<std::int64_t>(u);
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
    } else if (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>() &&
               std::fabs(value.get<double>()) < 9.2e18) {
        // Whole floats such as 3.0 are accepted and 3.5 is not. The bound of 9.2e18 lies just
        // below 2^63, about 9.223e18, so this cast cannot overflow.
        number = static_cast<std::int64_t>(value.get<double>());
    } else {
        return Expected(context, path, "a whole number", value);
    }
    if (number < type.minInt || number > type.maxInt)
        return Fail(context, path,
                    fmt::format("{} is out of range ({} to {})", number, type.minInt, type.maxInt));
    type.setInt(field, number);
    return true;
}

// Accepts the name of a value or its number. Names need a registered enum; for an enum without
// registered names, a number is checked only against the limits of its type.
bool ReadEnum(const FieldType& type, void* field, const json& value, JsonContext& context,
              const std::string& path) {
    const EnumInfo* names = TypeRegistry::Get().FindEnum(type.cppType);
    // Dereferences `names`, so it may be called only where `names` is known not to be null; both
    // uses below check that first.
    auto choices = [names] {
        std::string list;
        for (const auto& [name, v] : names->values)
            list += (list.empty() ? "" : ", ") + name;
        return list;
    };
    if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        const std::int64_t* number = names ? names->ValueOf(name) : nullptr;
        if (!number)
            return Fail(
                context, path,
                names ? fmt::format("unknown value \"{}\" of {} (one of {})", name, names->name, choices())
                      : fmt::format("unknown value \"{}\": {} has no named values", name,
                                    TypeLabel(type.cppType)));
        type.setInt(field, *number);
        return true;
    }
    // Stricter than ReadInt, which would let a whole float such as 2.0 through.
    if (!value.is_number_integer()) return Expected(context, path, "the name of a value", value);
    if (!ReadInt(type, field, value, context, path)) return false;
    if (names && !names->NameOf(type.getInt(field)))
        return Fail(context, path,
                    fmt::format("unknown value {} of {} (one of {})", value.dump(), names->name, choices()));
    return true;
}

// Walks the keys of the JSON rather than the fields of the record, so fields that are not
// mentioned keep the value they had. An unknown key is an error but does not stop the others from
// being read.
bool ReadRecord(const FieldType& type, void* field, const json& value, JsonContext& context,
                const std::string& path) {
    const TypeInfo* record = RecordType(type);
    if (!record) return Fail(context, path, TypeLabel(type.cppType) + " is not a registered record type");
    if (!value.is_object()) return Expected(context, path, ("a " + record->name + " record").c_str(), value);
    bool ok = true;
    for (const auto& [key, member] : value.items()) {
        const BoundField bound = FindField(*record, field, key);
        if (!bound) {
            ok = Fail(context, JoinPath(path, key), record->name + " has no field \"" + key + "\"");
            continue;
        }
        // The call stands on the right of &=, so it runs even when an earlier member has failed.
        ok &= ReadJson(*bound.info->type, bound.address, member, context, JoinPath(path, key));
    }
    return ok;
}

// A JSON null clears the reference without asking the context. Otherwise the context finds the
// object, and setRef has the last word on whether its type fits the field.
bool ReadRef(const FieldType& type, void* field, const json& value, JsonContext& context,
             const std::string& path) {
    Object* target = nullptr;
    if (!value.is_null() && !context.Resolve(value, type, path, target)) return false;
    if (!type.setRef(field, target))
        return Fail(context, path,
                    fmt::format("{} is a {}, not a {}", value.dump(), TypeLabel(typeid(*target)),
                                TypeLabel(type.target)));
    return true;
}

// A stored call's target is written as the bare id (or path) rather than a whole reference value.
json AsReference(const json& target) {
    return target.is_string() ? json{{"ref", target}} : target;
}

// Works in two stages. The first collects mistakes in the keys and their values without stopping;
// the second needs the component and operation names, checks them against the type registry and
// stops at the first mismatch. An error from the first stage still makes the final result false,
// so the caller discards the call.
bool ReadCall(const FieldType& type, const json& value, StoredCall& call, JsonContext& context,
              const std::string& path) {
    if (!value.is_object())
        return Expected(context, path, "a call {\"target\": …, \"component\": …, \"op\": …}", value);
    bool ok = true;
    for (const auto& [key, member] : value.items())
        if (key != "target" && key != "component" && key != "op" && key != "arg" &&
            key != "passEventArgument")
            ok = Fail(context, JoinPath(path, key), "unknown key \"" + key + "\" of a call");
    // Returns the string under a required key, or nullptr once the error is reported; the comma
    // operator drops the false from the report and yields the pointer.
    const auto text = [&](const char* key) -> const std::string* {
        const auto it = value.find(key);
        if (it == value.end())
            return Fail(context, path, std::string("a call needs \"") + key + "\""), nullptr;
        if (!it->is_string()) return Expected(context, JoinPath(path, key), "a string", *it), nullptr;
        return &it->get_ref<const std::string&>();
    };
    const std::string* component = text("component");
    const std::string* op = text("op");
    const auto target = value.find("target");
    if (target == value.end()) {
        ok = Fail(context, path, "a call needs \"target\"");
    } else {
        Object* object = nullptr;
        const FieldType& targetType = FieldTypeOf<Ref<SceneObject>>();
        if (context.Resolve(AsReference(*target), targetType, JoinPath(path, "target"), object))
            targetType.setRef(&call.target, object);
        else
            ok = false;
    }
    // Must be read before "arg", because the check there depends on whether the event's own
    // argument is passed.
    if (const auto pass = value.find("passEventArgument"); pass != value.end()) {
        if (!pass->is_boolean())
            ok = Expected(context, JoinPath(path, "passEventArgument"), "true or false", *pass);
        else
            call.passEventArgument = pass->get<bool>();
    }
    if (const auto arg = value.find("arg"); arg != value.end()) {
        if (call.passEventArgument)
            ok = Fail(context, JoinPath(path, "arg"), "a call passing the event's argument has no \"arg\"");
        else
            ok &= ReadValue(*arg, call.argument, context, JoinPath(path, "arg"));
    }
    // Both pointers are needed from here on. Leaving only now lets mistakes in the target and the
    // argument be reported along with a missing name.
    if (!component || !op) return false;
    call.component = *component;
    call.operation = *op;
    const TypeInfo* info = TypeRegistry::Get().Find(*component);
    if (!info || info->category != TypeCategory::Component)
        return Fail(context, JoinPath(path, "component"), "unknown component type \"" + *component + "\"");
    // A target that is not set skips this check, so a reference that failed to resolve does not
    // cause a second message.
    if (const SceneObject* object = call.target.get(); object && !FindComponent(*object, *info))
        return Fail(context, JoinPath(path, "target"), "\"" + object->name() + "\" has no " + info->name);
    const OperationInfo* operation = info->FindOperation(*op);
    if (!operation)
        return Fail(context, JoinPath(path, "op"), info->name + " has no operation \"" + *op + "\"");
    if (call.passEventArgument) {
        if (type.eventArgumentCount == 0)
            return Fail(context, JoinPath(path, "passEventArgument"), "this event has no argument to pass");
        // The kinds must be equal, with one exception: an event that passes an int may feed an
        // operation that takes a float, but not the other way round.
        if (operation->argument != type.eventArgument &&
            !(operation->argument == ArgKind::Float && type.eventArgument == ArgKind::Int))
            return Fail(context, JoinPath(path, "op"),
                        fmt::format("{}.{} takes {}, the event passes {}", info->name, *op,
                                    ArgKindName(operation->argument), ArgKindName(type.eventArgument)));
    } else if (!Fits(call.argument, operation->argument)) {
        return Fail(context, JoinPath(path, "arg"),
                    fmt::format("{}.{} takes {}, found {}", info->name, *op, ArgKindName(operation->argument),
                                value.contains("arg") ? Describe(value["arg"]) : "no argument"));
    }
    return ok;
}

// The old calls are replaced, not merged, though a value that is not a list leaves them alone. A
// call that fails is left out while the rest are kept: if the second of three is bad, the third
// becomes calls[1], yet errors still name its position in the JSON.
bool ReadEventList(const FieldType& type, void* field, const json& value, JsonContext& context,
                   const std::string& path) {
    if (!value.is_array()) return Expected(context, path, "a list of calls", value);
    std::vector<StoredCall>& calls = *type.calls(field);
    calls.clear();
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        StoredCall call;
        if (ReadCall(type, value[i], call, context, JoinPath(path, i)))
            calls.push_back(std::move(call));
        else
            ok = false;
    }
    return ok;
}

// The counterpart of ReadCall. An argument is written only when the call has one of its own, since
// the reader refuses "arg" beside "passEventArgument".
json WriteCall(const StoredCall& call, JsonContext& context) {
    json out = json::object();
    if (const SceneObject* target = call.target.get()) {
        json name = context.Name(*target, FieldTypeOf<Ref<SceneObject>>());
        // Undoes AsReference: an object holding nothing but "ref" shrinks to the bare id. With
        // further keys it is kept whole, because unwrapping would lose them.
        out["target"] = name.is_object() && name.contains("ref") && name.size() == 1 ? name["ref"] : name;
    } else {
        out["target"] = nullptr;
    }
    out["component"] = call.component;
    out["op"] = call.operation;
    if (call.passEventArgument)
        out["passEventArgument"] = true;
    else if (KindOf(call.argument) != ArgKind::None)
        out["arg"] = WriteValue(call.argument, context);
    return out;
}

}  // namespace

// No field type guides this reader, so the JSON form alone picks the kind: 2 becomes an int, 2.0 a
// float, and an object is taken as a reference. Lists are refused.
bool ReadValue(const json& value, Value& out, JsonContext& context, const std::string& path) {
    if (value.is_null()) {
        out = std::monostate{};
    } else if (value.is_boolean()) {
        out = value.get<bool>();
    } else if (value.is_number_integer()) {
        // The unsigned value is compared before the signed read for the same reason as in ReadInt:
        // a number above the signed 64-bit range could wrap into the int range. So 3000000000
        // takes the else branch, while -5, which is stored as signed, goes straight to the check
        // below.
        if (!value.is_number_unsigned() || value.get<std::uint64_t>() <= INT32_MAX) {
            const auto n = value.get<std::int64_t>();
            if (n < INT32_MIN || n > INT32_MAX)
                return Fail(context, path, value.dump() + " is out of range of int");
            out = static_cast<int>(n);
        } else {
            return Fail(context, path, value.dump() + " is out of range of int");
        }
    } else if (value.is_number_float()) {
        if (!InRange(value, true)) return OutOfRange(context, path, value, true);
        out = static_cast<float>(value.get<double>());
    } else if (value.is_string()) {
        out = value.get<std::string>();
    } else if (value.is_object()) {
        Object* target = nullptr;
        if (!context.Resolve(value, FieldTypeOf<Ref<Object>>(), path, target)) return false;
        out = Ref<Object>(target);
    } else {
        return Expected(context, path, "a number, true/false, a string or a reference", value);
    }
    return true;
}

// The kinds must stay distinguishable for ReadValue, which has only the JSON form to go by. A
// reference whose object is not set becomes null and so reads back as no argument.
json WriteValue(const Value& value, JsonContext& context) {
    switch (KindOf(value)) {
        case ArgKind::None:
            return nullptr;
        case ArgKind::Int:
            return std::get<int>(value);
        case ArgKind::Float: {
            // Keep a whole float a float when read back: 2.0 rather than 2.
            const double d = ShortestDouble(std::get<float>(value));
            return json(d);
        }
        case ArgKind::Bool:
            return std::get<bool>(value);
        case ArgKind::String:
            return std::get<std::string>(value);
        case ArgKind::Object: {
            const Object* target = std::get<Ref<Object>>(value).get();
            return target ? context.Name(*target, FieldTypeOf<Ref<Object>>()) : json(nullptr);
        }
    }
    return nullptr;
}

// `field` must point to an object of the C++ type that `type` describes, since the casts below are
// unchecked. The return value tells whether the whole subtree was read without an error.
bool ReadJson(const FieldType& type, void* field, const json& value, JsonContext& context,
              const std::string& path) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!value.is_boolean()) return Expected(context, path, "true or false", value);
            *static_cast<bool*>(field) = value.get<bool>();
            return true;
        case FieldKind::Int:
            return ReadInt(type, field, value, context, path);
        case FieldKind::Float: {
            if (!value.is_number()) return Expected(context, path, "a number", value);
            if (!InRange(value, type.singlePrecision))
                return OutOfRange(context, path, value, type.singlePrecision);
            const double number = value.get<double>();
            type.setFloat(field, number);
            return true;
        }
        case FieldKind::String:
            if (!value.is_string()) return Expected(context, path, "a string", value);
            *static_cast<std::string*>(field) = value.get<std::string>();
            return true;
        case FieldKind::Enum:
            return ReadEnum(type, field, value, context, path);
        case FieldKind::Vec2:
            // The address of x serves as the start of an array, which relies on glm storing the
            // components one after another. The numbers go straight into the field, so a failed
            // read can leave some components changed.
            return ReadNumbers(value, &static_cast<glm::vec2*>(field)->x, 2, context, path,
                               "a vector [x, y]");
        case FieldKind::Vec3:
            return ReadNumbers(value, &static_cast<glm::vec3*>(field)->x, 3, context, path,
                               "a vector [x, y, z]");
        case FieldKind::Vec4:
            return ReadNumbers(value, &static_cast<glm::vec4*>(field)->x, 4, context, path,
                               "a vector [x, y, z, w]");
        case FieldKind::Quat:
            return ReadQuat(value, *static_cast<glm::quat*>(field), context, path);
        case FieldKind::Color:
            return ReadColor(value, *static_cast<Color*>(field), context, path);
        case FieldKind::List: {
            if (!value.is_array()) return Expected(context, path, "a list", value);
            // The list takes the length of the JSON before its elements are read, so elements that
            // fail still occupy their place and later ones keep their index.
            type.resize(field, value.size());
            bool ok = true;
            for (std::size_t i = 0; i < value.size(); ++i)
                ok &= ReadJson(*type.element, type.at(field, i), value[i], context, JoinPath(path, i));
            return ok;
        }
        case FieldKind::Ref:
            return ReadRef(type, field, value, context, path);
        case FieldKind::EventList:
            return ReadEventList(type, field, value, context, path);
        case FieldKind::Record:
            return ReadRecord(type, field, value, context, path);
    }
    // Reached only when the kind is none of those listed.
    return false;
}

json WriteJson(const FieldType& type, const void* field, JsonContext& context) {
    void* mutableField = const_cast<void*>(field);  // the walkers take void*; nothing is written
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(field);
        case FieldKind::Int:
            return type.getInt(field);
        case FieldKind::Float:
            // Only single precision goes through ShortestDouble; cutting a real double down to
            // float would lose digits.
            return type.singlePrecision ? ShortestDouble(static_cast<float>(type.getFloat(field)))
                                        : type.getFloat(field);
        case FieldKind::String:
            return *static_cast<const std::string*>(field);
        case FieldKind::Enum: {
            const EnumInfo* names = TypeRegistry::Get().FindEnum(type.cppType);
            const std::string* name = names ? names->NameOf(type.getInt(field)) : nullptr;
            // A value without a registered name falls back to its number.
            return name ? json(*name) : json(type.getInt(field));
        }
        case FieldKind::Vec2:
            return Numbers(&static_cast<const glm::vec2*>(field)->x, 2);
        case FieldKind::Vec3:
            return Numbers(&static_cast<const glm::vec3*>(field)->x, 3);
        case FieldKind::Vec4:
            return Numbers(&static_cast<const glm::vec4*>(field)->x, 4);
        case FieldKind::Quat: {
            const auto& q = *static_cast<const glm::quat*>(field);
            // Puts w last, the order ReadQuat expects; glm's memory order can depend on its
            // configuration, so the components are picked by name.
            const float xyzw[4] = {q.x, q.y, q.z, q.w};
            return Numbers(xyzw, 4);
        }
        case FieldKind::Color: {
            const auto& c = *static_cast<const Color*>(field);
            const float rgba[4] = {c.r, c.g, c.b, c.a};
            return Numbers(rgba, 4);
        }
        case FieldKind::List: {
            json out = json::array();
            for (std::size_t i = 0, n = type.size(field); i < n; ++i)
                out.push_back(WriteJson(*type.element, type.at(mutableField, i), context));
            return out;
        }
        case FieldKind::Ref: {
            const Object* target = type.getRef(field);
            return target ? context.Name(*target, type) : json(nullptr);
        }
        case FieldKind::EventList: {
            json out = json::array();
            for (const StoredCall& call : *type.calls(mutableField))
                out.push_back(WriteCall(call, context));
            return out;
        }
        case FieldKind::Record: {
            json out = json::object();
            // A record type that is not registered has no fields to walk and gives an empty
            // object.
            if (const TypeInfo* record = RecordType(type))
                ForEachField(*record, mutableField, [&](const FieldInfo& f, void* address) {
                    out[f.name] = WriteJson(*f.type, address, context);
                });
            return out;
        }
    }
    return nullptr;
}

}  // namespace engine::reflect
