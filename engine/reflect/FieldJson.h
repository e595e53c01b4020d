#pragma once
// Reflected field values as JSON, the form content files store them in: numbers, true/false, strings,
// enums by name (or value), vectors and quaternions as arrays ([x, y, z], quaternions [x, y, z, w] or
// Euler degrees [x, y, z]), colours as [r, g, b(, a)] or "#RRGGBB(AA)", lists as arrays, records as
// objects of their fields, event lists as arrays of stored calls
//   {"target": ID, "component": "Type", "op": "Name", "arg": CONSTANT}   ("passEventArgument": true
//   instead of "arg" hands the event's own argument on).
// What a reference looks like depends on where the value comes from, so references are left to a
// JsonContext: content files use {"ref": id}, {"asset": name} and {"template": name}; scripts use paths.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/FieldType.h"

namespace engine::reflect {

class JsonContext {
public:
    virtual ~JsonContext() = default;
    // One problem of the value at `path` (a JSON pointer such as /objects/3/components/0/levelTime).
    virtual void Error(const std::string& path, const std::string& message) = 0;
    // The object a reference value names, for a field of `refType` (a FieldKind::Ref type). False after
    // reporting an error; `out` is nullptr for an explicit null.
    virtual bool Resolve(const nlohmann::json& value, const FieldType& refType, const std::string& path,
                         Object*& out) = 0;
    // The reference value naming `target` (never null here) for a field of `refType`.
    virtual nlohmann::json Name(const Object& target, const FieldType& refType) = 0;
};

// Reads `value` into the field at `field`. Problems go to `context` (all of them, each once); the field
// keeps whatever part of the value was readable. True when there was no problem.
bool ReadJson(const FieldType& type, void* field, const nlohmann::json& value, JsonContext& context,
              const std::string& path);
nlohmann::json WriteJson(const FieldType& type, const void* field, JsonContext& context);

// Constant arguments of stored calls and operations.
bool ReadValue(const nlohmann::json& value, Value& out, JsonContext& context, const std::string& path);
nlohmann::json WriteValue(const Value& value, JsonContext& context);

// Short text of a JSON value for messages: strings quoted, "an object", "a list", numbers as written.
std::string Describe(const nlohmann::json& value);
// `path` followed by the JSON pointer token of `key` (escaping ~ and /).
std::string JoinPath(const std::string& path, const std::string& key);
std::string JoinPath(const std::string& path, std::size_t index);
// A float as the shortest decimal that reads back to the same float (0.1f -> 0.1).
double ShortestDouble(float value);

}  // namespace engine::reflect
