#pragma once
// Keeping 64-bit intermediate results inside the 32-bit integers that balances and counts are stored in.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Core::Data {

inline constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

inline constexpr bool FitsInt32(std::int64_t value) {
    return value >= kInt32Min && value <= kInt32Max;
}

// The nearest 32-bit integer: values past either end stop at that end instead of wrapping around.
inline constexpr std::int32_t SaturateToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, kInt32Min, kInt32Max));
}

}  // namespace Core::Data
