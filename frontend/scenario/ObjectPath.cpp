/*
 * Finds scene objects by walking a slash-separated path down the object tree. SplitPath cuts the
 * path into names, and MatchLevel follows them from the roots of the active scene and then of the
 * surviving objects, collecting into one list. Both public functions search the two sets in full:
 * AnyObjectAt only asks whether the list is empty, while ResolvePath needs exactly one entry and
 * otherwise builds an error from how deep the search got.
 */
#include "frontend/scenario/ObjectPath.h"

#include <fmt/core.h>

#include <vector>

#include "engine/object/SceneObject.h"
#include "engine/scene/SceneManager.h"

namespace frontend::scenario {

namespace {

// The returned views point into the text behind `path` and must not outlive it. "/Canvas/Menu" and
// "Canvas/Menu" both give Canvas, Menu; an empty path, a doubled slash or a trailing slash leaves
// an empty name and throws.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::string_view rest = path;
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    std::vector<std::string_view> names;
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        if (name.empty()) throw PathError(fmt::format("object path '{}' has an empty name in it", path));
        names.push_back(name);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return names;
}

// Follows every branch whose names match, not just the first, so that siblings with equal names
// are all found and ambiguity can be noticed. `deepest` keeps the largest number of leading names
// matched on any branch, for the error message.
template <typename Owned>
void MatchLevel(const std::vector<Owned>& candidates, const std::vector<std::string_view>& names,
                std::size_t depth, std::vector<engine::SceneObject*>& found, std::size_t& deepest) {
    for (const auto& candidate : candidates) {
        engine::SceneObject& object = *candidate;
        if (object.destroyed() || object.name() != names[depth]) continue;
        deepest = std::max(deepest, depth + 1);
        if (depth + 1 == names.size())
            found.push_back(&object);
        else
            MatchLevel(object.children(), names, depth + 1, found, deepest);
    }
}

std::string Prefix(const std::vector<std::string_view>& names, std::size_t count) {
    std::string prefix;
    for (std::size_t i = 0; i < count; ++i) {
        prefix += '/';  // appended apart: "/" + name trips a false -Wrestrict of g++ 12 at -O3
        prefix += names[i];
    }
    return prefix;
}

}  // namespace

bool AnyObjectAt(engine::SceneManager& scenes, std::string_view path) {
    const std::vector<std::string_view> names = SplitPath(path);
    std::vector<engine::SceneObject*> found;
    std::size_t deepest = 0;
    MatchLevel(scenes.active().roots(), names, 0, found, deepest);
    MatchLevel(scenes.surviving().roots(), names, 0, found, deepest);
    return !found.empty();
}

engine::SceneObject& ResolvePath(engine::SceneManager& scenes, std::string_view path) {
    const std::vector<std::string_view> names = SplitPath(path);
    std::vector<engine::SceneObject*> found;
    std::size_t deepest = 0;
    MatchLevel(scenes.active().roots(), names, 0, found, deepest);
    MatchLevel(scenes.surviving().roots(), names, 0, found, deepest);
    if (found.size() == 1) return *found.front();
    if (found.size() > 1)
        throw PathError(
            fmt::format("object path '{}' is ambiguous: {} objects have that path", path, found.size()));
    if (deepest == 0)
        throw PathError(
            fmt::format("no object at '{}': no top-level object '{}' in scene '{}' or among the "
                        "surviving objects",
                        path, names[0], scenes.activeName()));
    // With nothing found, `deepest` is less than the number of names, so the index is in range.
    // For "/A/B/C" with A present but no B under it, `deepest` is 1 and the message says '/A' has
    // no child 'B'.
    throw PathError(fmt::format("no object at '{}': '{}' has no child '{}'", path, Prefix(names, deepest),
                                names[deepest]));
}

}  // namespace frontend::scenario
