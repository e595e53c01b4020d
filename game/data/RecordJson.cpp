/*
 * Turns save text into a JSON object and copies its members into typed fields. The readers look a
 * member up, return at once when it is missing, check its type and range, and assign last, so a
 * read that throws leaves its field unchanged. The JSON library's parse errors are rethrown as
 * SaveDataError, which gives callers one error type to handle.
 */
#include "game/data/RecordJson.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/data/SaveDataError.h"

namespace Core::Data {
namespace {

// The result points into `object` and holds only while that object lives unchanged. A member
// written as null is still found, and then fails the readers' type checks.
const RecordJson* Find(const RecordJson& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

[[noreturn]] void Wrong(const char* name, const char* expected) {
    throw SaveDataError(std::string("the save record's \"") + name + "\" is not " + expected);
}

}  // namespace

RecordJson ParseRecordObject(std::string_view text) {
    RecordJson json;
    try {
        json = RecordJson::parse(text);
    } catch (const RecordJson::exception& error) {
        throw SaveDataError(std::string("the save record is not JSON: ") + error.what());
    }
    // Valid JSON such as [1] or null gets past the parser and is turned away here.
    if (!json.is_object()) throw SaveDataError("the save record is not a JSON object");
    return json;
}

void ReadMember(const RecordJson& object, const char* name, float& field) {
    const RecordJson* value = Find(object, name);
    if (!value) return;
    if (!value->is_number()) Wrong(name, "a number");
    // Integers beyond a float's range cannot occur (2^64 is far inside it); a float parsed from a number
    // too large for 32 bits comes out infinite.
    const float number = value->get<float>();
    if (!std::isfinite(number)) Wrong(name, "a number within the range of a 32-bit float");
    field = number;
}

void ReadMember(const RecordJson& object, const char* name, std::int32_t& field) {
    const RecordJson* value = Find(object, name);
    if (!value) return;
    // Tested first because is_number_integer is true for unsigned values too, and read as int64
    // 18446744073709551615 would become -1 and pass. The parser stores non-negative integers as
    // unsigned: 3000000000 fails the 2147483647 limit here, -5 takes the signed branch, and 3.0 is
    // a float and ends in the last one.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            Wrong(name, "a 32-bit integer");
        field = static_cast<std::int32_t>(number);
    } else if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max())
            Wrong(name, "a 32-bit integer");
        field = static_cast<std::int32_t>(number);
    } else {
        Wrong(name, "an integer");
    }
}

void ReadMember(const RecordJson& object, const char* name, std::string& field) {
    const RecordJson* value = Find(object, name);
    if (!value) return;
    if (!value->is_string()) Wrong(name, "a string");
    field = value->get<std::string>();
}

const RecordJson* ArrayMember(const RecordJson& object, const char* name) {
    const RecordJson* value = Find(object, name);
    if (value && !value->is_array()) Wrong(name, "an array");
    return value;
}

}  // namespace Core::Data
