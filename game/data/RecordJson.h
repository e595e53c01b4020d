#pragma once
// JSON of saved records: members in the order they are written, floats kept as 32-bit numbers so that a
// volume of 0.1 is written "0.1". Reading is strict: a member that is present must have the right type and
// fit its field, else the text is no record (SaveDataError naming the member); a missing member leaves the
// field as it was, so an older file takes the new-record values for what it lacks.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Core::Data {

using RecordJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                        std::uint64_t, float>;

// The JSON text as an object. Throws SaveDataError for anything else (empty text included).
RecordJson ParseRecordObject(std::string_view text);

void ReadMember(const RecordJson& object, const char* name, float& field);
void ReadMember(const RecordJson& object, const char* name, std::int32_t& field);
void ReadMember(const RecordJson& object, const char* name, std::string& field);
// The member as an array, or null when it is missing. Throws SaveDataError when it is not an array.
const RecordJson* ArrayMember(const RecordJson& object, const char* name);

}  // namespace Core::Data
