/*
 * Loads a JSON file from under a root folder and reports failures as text lines instead of
 * throwing. ReadDocument checks that the path is a regular file, then that it lies inside the
 * root, and only then reads the text and passes it to ParseDocument. A failing step adds one line
 * to the caller's list and ends the read.
 */
#include "engine/content/DocumentReading.h"

#include <algorithm>
#include <optional>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/Files.h"

namespace engine::content {

using nlohmann::json;

namespace {
// Larger content files are refused unread: no scene or template comes near this.
constexpr std::size_t kMaxFileBytes = 64 << 20;
}  // namespace

bool ParseDocument(const std::string& text, const std::string& file, json& out,
                   std::vector<std::string>& problems) {
    try {
        // The document is assigned only once the whole text has parsed, so a syntax error leaves
        // the caller's value as it was.
        out = json::parse(text);
        return true;
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] parse error at " prefix.
        if (const auto at = what.find("at line"); at != std::string::npos) what = what.substr(at + 3);
        problems.push_back(file + ": malformed JSON " + what);
    } catch (const std::exception& e) {
        problems.push_back(file + ": malformed JSON: " + e.what());
    }
    return false;
}

bool Inside(const std::filesystem::path& root, const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
    if (error) return false;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    // Compares whole path elements, not characters: with the root /data/content, the path
    // /data/content2/a.json stops at "content" against "content2" and is outside. The root itself
    // counts as inside.
    const auto [end, _] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return end == base.end();
}

bool ReadDocument(const std::filesystem::path& root, const std::filesystem::path& path,
                  const std::string& file, json& out, std::vector<std::string>& problems) {
    std::error_code error;
    // With the error code given, a failed lookup returns false rather than throwing. A directory
    // ends here too.
    if (!std::filesystem::is_regular_file(path, error)) {
        problems.push_back(file + ": the file does not exist");
        return false;
    }
    if (!Inside(root, path)) {
        problems.push_back(file + ": a symbolic link leads outside the content folder; it is not followed");
        return false;
    }
    std::string why;
    const std::optional<std::string> text = files::Read(path, kMaxFileBytes, &why);
    if (!text) {
        problems.push_back(file + ": the file cannot be read: " + why);
        return false;
    }
    return ParseDocument(*text, file, out, problems);
}

std::vector<std::string> UniqueLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const std::string& line : lines)
        if (seen.insert(line).second) out.push_back(line);
    return out;
}

}  // namespace engine::content
