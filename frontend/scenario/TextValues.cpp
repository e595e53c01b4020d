/*
 * Each reader turns one word into a value or nullopt without throwing. Surrounding spaces are not
 * skipped, so a caller must cut them off first.
 */
#include "frontend/scenario/TextValues.h"

#include <charconv>
#include <cmath>

namespace frontend::scenario {

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    // from_chars refuses a leading plus, so one is dropped here; "++5" still fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // An overflow sets ec; "12x" stops early and leaves ptr short of end.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars itself accepts "inf" and "nan", hence the finiteness check.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> ParseTruth(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

}  // namespace frontend::scenario
