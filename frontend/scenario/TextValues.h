#pragma once
// Numbers and truth values written in scripts, read strictly: the whole word must be the value.
#include <cstdint>
#include <optional>
#include <string_view>

namespace frontend::scenario {

std::optional<std::int64_t> ParseInteger(std::string_view text);
// Finite decimal numbers only ("1.5", "-2", "1e3"); "nan" and "inf" are refused.
std::optional<double> ParseNumber(std::string_view text);
// "true" or "false".
std::optional<bool> ParseTruth(std::string_view text);

}  // namespace frontend::scenario
