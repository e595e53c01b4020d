/*
 * Gives text access to the reflected fields and operations of live components. The field functions
 * first call Locate, which turns a type name and a dotted path into a type and an address inside
 * the component; ParseText then reads the given text according to that type's kind. SetFieldText
 * writes through Assign, which undoes a failed write. FieldMatches may write the expected value
 * into the live field for a moment and puts the old one back before it returns. Bad names and
 * unusable values end as ArgumentError, except that FieldMatches answers false to a value that
 * does not fit.
 */
#include "engine/content/FieldText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/base/Errors.h"
#include "engine/content/PathContext.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::content {

using nlohmann::json;
using reflect::FieldKind;

namespace {

// A field of a live component, found by a dotted path through records and list indexes
// ("rewards.1.coins").
struct LiveField {
    const reflect::FieldType* type = nullptr;
    // Points into the live component, so a write through it changes the component at once.
    void* address = nullptr;
    std::string label;  // "/Path TYPE.field" for messages
};

// Takes one part of the path per turn. For "rewards.1.coins", "rewards" is looked up in the
// component's type and gives a list; "1" selects the second element, so the list needs at least
// two; "coins" is looked up in the record type of that element, with the element's address as the
// owner. The part with no dot after it is the result.
LiveField Locate(SceneObject& object, std::string_view typeName, std::string_view field) {
    Component& component = ComponentOf(object, typeName);
    // Fields are looked up in the type registered for the component that was found, not in the
    // type the caller named.
    const reflect::TypeInfo& type = *reflect::TypeRegistry::Get().TypeOf(component);
    LiveField live;
    live.label = object.path() + " " + std::string(typeName) + "." + std::string(field);
    const reflect::TypeInfo* owner = &type;
    void* self = type.fromObject(component);
    std::string_view rest = field;
    while (true) {
        const auto dot = rest.find('.');
        const std::string_view part = rest.substr(0, dot);
        if (live.type && live.type->kind == FieldKind::List) {
            std::size_t index = 0;
            // The whole part must be an index: "1x" stops at the x, while an empty part and "-1"
            // do not parse at all. The size check comes last and guards the call to at.
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
            if (error != std::errc() || end != part.data() + part.size() ||
                index >= live.type->size(live.address))
                throw ArgumentError(live.label + ": no element " + std::string(part), "field");
            live.address = live.type->at(live.address, index);
            live.type = live.type->element;
        } else {
            if (live.type) {
                // A plain value such as a number has no fields. The owner becomes null, the lookup
                // is skipped, and the error below speaks of "the value" in place of a type name.
                owner = live.type->kind == FieldKind::Record ? reflect::RecordType(*live.type) : nullptr;
                self = live.address;
            }
            const reflect::BoundField bound =
                owner ? reflect::FindField(*owner, self, part) : reflect::BoundField{};
            if (!bound)
                throw ArgumentError(live.label + ": " + (owner ? owner->name : std::string("the value")) +
                                        " has no field \"" + std::string(part) + "\"",
                                    "field");
            live.type = bound.info->type;
            live.address = bound.address;
        }
        if (dot == std::string_view::npos) return live;
        rest = rest.substr(dot + 1);
    }
}

// Text as a JSON value: JSON where it parses (a string field takes unquoted text as it stands).
json ParseText(std::string_view text, FieldKind kind) {
    // For a string field, 42 stays the text "42" and only a leading quote asks for JSON. For other
    // kinds 42 becomes a number, and a bare word, which is not JSON, falls back to a string, so an
    // enum name can be typed without quotes.
    const bool quoted = !text.empty() && text.front() == '"';
    if (kind == FieldKind::String && !quoted) return std::string(text);
    json value = json::parse(text, nullptr, false);
    return value.is_discarded() ? json(std::string(text)) : value;
}

// The kinds that FieldMatches compares as JSON, without writing the expected value into the
// component.
bool MayHoldReferences(FieldKind kind) {
    return kind == FieldKind::List || kind == FieldKind::Record || kind == FieldKind::EventList;
}

// Whether `b` has the value `a` describes: numbers compared as floats, and records by the members that
// `a` names.
bool SameValue(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) {
        // Two integers are compared exactly, because as floats 16777216 and 16777217 would be
        // equal. Otherwise floats decide: a typed 0.1 and a stored 0.1f differ as doubles but
        // agree here, and 1 equals 1.0.
        if (a.is_number_integer() && b.is_number_integer()) return a == b;
        return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
    }
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameValue(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        // Works one way only: {"coins": 5} matches a record that also has a name, but not the
        // reverse. The contains test must come first, as reading a missing key of a const object
        // is undefined.
        for (const auto& [key, value] : a.items())
            if (!b.contains(key) || !SameValue(value, b[key])) return false;
        return true;
    }
    return a == b;
}

// Writes `value` into the field; on failure the field is put back as it was and the error thrown.
void Assign(const LiveField& live, const json& value, PathContext& context) {
    // A reference is restored from the pointer it held, so putting it back does not depend on
    // finding the old target again by name.
    if (live.type->kind == FieldKind::Ref) {
        Object* before = live.type->getRef(live.address);
        if (!reflect::ReadJson(*live.type, live.address, value, context, "")) {
            live.type->setRef(live.address, before);
            throw ArgumentError(live.label + ": " + context.problems(), "value");
        }
        return;
    }
    // Saving and restoring the old value use a context of their own, so that the error text holds
    // only the problems of the new value.
    PathContext quiet;
    const json before = reflect::WriteJson(*live.type, live.address, quiet);
    if (!reflect::ReadJson(*live.type, live.address, value, context, "")) {
        reflect::ReadJson(*live.type, live.address, before, quiet, "");
        throw ArgumentError(live.label + ": " + context.problems(), "value");
    }
}

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    // Needed for floats: strtof reads nothing from an empty text and stops at its start, which is
    // also its end, so the test below would accept it as 0.
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // strtof needs a terminated string, which a string_view does not promise. Too large a
        // number such as 1e99 becomes infinity and is refused with "inf" and "nan".
        const std::string copy(text);
        char* end = nullptr;
        out = std::strtof(copy.c_str(), &end);
        return end == copy.c_str() + copy.size() && std::isfinite(out);
    } else {
        // Text left over after the number is an error, so an integer takes neither "12abc" nor
        // "3.0". A number out of range fails too.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        return error == std::errc() && end == text.data() + text.size();
    }
}

}  // namespace

std::pair<std::string, std::string> SplitMember(std::string_view typeAndMember) {
    const auto lastColon = typeAndMember.rfind("::");
    // The search starts after the last "::", so dots before it stay in the type, and it takes the
    // first dot from there: "game::Door.open" gives "game::Door" and "open", while
    // "Wallet.rewards.1.coins" gives "Wallet" and the path "rewards.1.coins". An empty type or
    // name at either end is refused.
    const auto dot = typeAndMember.find('.', lastColon == std::string_view::npos ? 0 : lastColon + 2);
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == typeAndMember.size())
        throw ArgumentError("expected TYPE.NAME, found \"" + std::string(typeAndMember) + "\"", "member");
    return {std::string(typeAndMember.substr(0, dot)), std::string(typeAndMember.substr(dot + 1))};
}

Component& ComponentOf(SceneObject& object, std::string_view type) {
    // An unregistered name, or one registered as something other than a component, is told apart
    // from a component that this object lacks.
    const reflect::TypeInfo* info = reflect::TypeRegistry::Get().Find(type);
    if (!info || info->category != reflect::TypeCategory::Component)
        throw ArgumentError("unknown component type " + std::string(type), "type");
    Component* component = reflect::FindComponent(object, *info);
    if (!component) throw ArgumentError(object.path() + " has no component " + std::string(type), "type");
    return *component;
}

std::string GetFieldText(SceneObject& object, std::string_view type, std::string_view field) {
    const LiveField live = Locate(object, type, field);
    PathContext context;
    // The result is JSON, so a string comes back in quotes, a form that SetFieldText also takes.
    return reflect::WriteJson(*live.type, live.address, context).dump();
}

void SetFieldText(SceneObject& object, std::string_view type, std::string_view field, std::string_view text,
                  ContentFolder* content) {
    // The field is located before the text is parsed because its kind decides how the text is
    // read. If Assign throws, the watchers are not told, as the field has its old value again.
    const LiveField live = Locate(object, type, field);
    PathContext context(content);
    Assign(live, ParseText(text, live.type->kind), context);
    // What others built from the component (a collider's shape) is rebuilt from the new value.
    object.transform().NotifyWatchers();
}

bool FieldMatches(SceneObject& object, std::string_view type, std::string_view field, std::string_view text,
                  std::string* found) {
    const LiveField live = Locate(object, type, field);
    PathContext context;
    const json actual = reflect::WriteJson(*live.type, live.address, context);
    // Filled in before anything is compared, so the caller can show the actual value when the
    // answer is false.
    if (found) *found = actual.dump();
    const json expected = ParseText(text, live.type->kind);
    if (MayHoldReferences(live.type->kind)) return SameValue(expected, actual);
    if (live.type->kind == FieldKind::Ref) {
        Object* held = live.type->getRef(live.address);
        PathContext reading;
        // The expected target is found by reading it into the field itself, and then the pointers
        // are compared. An expected null needs no read.
        const bool read =
            expected.is_null() || reflect::ReadJson(*live.type, live.address, expected, reading, "");
        const bool same =
            read && (expected.is_null() ? held == nullptr : live.type->getRef(live.address) == held);
        // Runs whether or not the read succeeded, so the field leaves here with the reference it
        // came with.
        live.type->setRef(live.address, held);
        return same;
    }
    // Read the expected value into the field and back, so that it is compared in the field's own form
    // (enum names, float precision, Euler angles of a rotation); then put the field back.
    PathContext reading;
    try {
        Assign(live, expected, reading);
    } catch (const ArgumentError&) {
        // A value that the field cannot take cannot match. Assign has already restored the field
        // at this point.
        return false;
    }
    const json normalised = reflect::WriteJson(*live.type, live.address, context);
    // Must come before the return, or a mere comparison would change the component. Watchers are
    // not notified of either write.
    Assign(live, actual, context);
    return normalised == actual;
}

void CallOperation(SceneObject& object, std::string_view type, std::string_view operation,
                   std::string_view argument) {
    Component& component = ComponentOf(object, type);
    // The operation is looked up and invoked on the component's own registered type, while
    // messages keep the name the caller used.
    const reflect::TypeInfo& actual = *reflect::TypeRegistry::Get().TypeOf(component);
    const reflect::OperationInfo* op = actual.FindOperation(operation);
    const std::string label = object.path() + " " + std::string(type) + "." + std::string(operation);
    if (!op)
        throw ArgumentError(std::string(type) + " has no operation " + std::string(operation), "operation");
    reflect::Value value;
    bool ok = true;
    // Converts the text to the kind of argument the operation declares. A case that fails only
    // clears ok, and the check after the switch throws before a half-read value can reach Invoke.
    switch (op->argument) {
        case reflect::ArgKind::None:
            // An operation without an argument refuses any text rather than ignoring it.
            ok = argument.empty();
            break;
        case reflect::ArgKind::Int: {
            int n = 0;
            ok = ParseNumber(argument, n);
            value = n;
            break;
        }
        case reflect::ArgKind::Float: {
            float f = 0;
            ok = ParseNumber(argument, f);
            value = f;
            break;
        }
        case reflect::ArgKind::Bool:
            ok = argument == "true" || argument == "false";
            value = argument == "true";
            break;
        case reflect::ArgKind::String: {
            const json parsed = ParseText(argument, FieldKind::String);
            ok = parsed.is_string();
            if (ok) value = parsed.get<std::string>();
            break;
        }
        case reflect::ArgKind::Object: {
            // No text and "null" both pass an empty reference, without asking the context to
            // resolve anything.
            if (argument.empty() || argument == "null") {
                value = Ref<Object>{};
                break;
            }
            PathContext context;
            Object* target = nullptr;
            // A failed lookup throws here, so that the message carries the context's reason
            // instead of the general one below.
            if (!context.Resolve(ParseText(argument, FieldKind::Ref), reflect::FieldTypeOf<Ref<Object>>(), "",
                                 target))
                throw ArgumentError(label + ": " + context.problems(), "argument");
            value = Ref<Object>(target);
            break;
        }
    }
    if (!ok)
        throw ArgumentError(label + " takes " + reflect::ArgKindName(op->argument) + ", not \"" +
                                std::string(argument) + "\"",
                            "argument");
    reflect::Invoke(component, actual, operation, value);
}

}  // namespace engine::content
