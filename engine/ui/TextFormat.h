#pragma once
// Fills the numbered places of a display format held in content ("<b>Slow Factor:</b> {0}") with the
// given values, in order: {0} takes the first. A format that is not valid (an unknown place, a stray
// brace) is logged and shown as it stands, so a content mistake never hides a label.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string FormatText(std::string_view format, const std::vector<std::string>& values);

}  // namespace engine
