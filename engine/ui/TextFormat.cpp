/*
 * Fills a format known only at run time; as every argument is a string, a numeric specification
 * such as {0:d} is an error too.
 */
#include "engine/ui/TextFormat.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/base/Log.h"

namespace engine {

std::string FormatText(std::string_view format, const std::vector<std::string>& values) {
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    for (const std::string& value : values)
        arguments.push_back(value);
    try {
        // With two values, "{0}/{2}" throws and comes back unchanged.
        return fmt::vformat(format, arguments);
    } catch (const fmt::format_error& error) {
        log::Error("[UI] Text format \"{}\" is not valid for {} values: {}", format, values.size(),
                   error.what());
        return std::string(format);
    }
}

}  // namespace engine
