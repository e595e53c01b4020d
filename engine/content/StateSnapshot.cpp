/*
 * Writes a run's state as an ordered list of key and value lines and hashes that list.
 * TakeSnapshot adds the clock and the scene name first, then walks the active and the surviving
 * objects, parents before children, and ends with the settings and the random state. One
 * PathContext serves both walks and turns references held by fields into paths or names. Line
 * order is part of the digest, so moving an Add call changes the digest of an unchanged state.
 */
#include "engine/content/StateSnapshot.h"

#include <fmt/format.h>

#include <charconv>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/base/Random.h"
#include "engine/content/PathContext.h"
#include "engine/loop/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine::content {

namespace {

// The offset and prime of 64-bit FNV-1a; a change to either makes stored digests stop matching.
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

// FNV-1a takes the XOR before the multiplication. The cast keeps bytes above 127 from being
// sign-extended into the upper bits of the hash where char is signed.
void HashBytes(std::uint64_t& hash, const std::string& text) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
}

// A number at the transform precision; -0 reads as 0 so that a sign of nothing never parts two runs.
std::string Rounded(float value) {
    std::string text = fmt::format("{:.{}f}", value, kTransformDecimals);
    // -0.00001 prints as "-0.0000", which holds nothing but a sign, zeros and the point, so it is
    // replaced by "0.0000"; -0.5 contains a 5 and stays.
    if (text.find_first_not_of("-0.") == std::string::npos)
        text = fmt::format("{:.{}f}", 0.0, kTransformDecimals);
    return text;
}

template <typename... Floats>
std::string RoundedList(Floats... values) {
    std::string text = "[";
    ((text += (text.size() > 1 ? ", " : "") + Rounded(values)), ...);
    return text + "]";
}

// "/Canvas/Coin" for the first object of a name among its siblings, "/Canvas/Coin#2" for the third.
std::string NumberedKey(std::map<std::string, int>& seen, const std::string& key) {
    const int n = seen[key]++;
    return n == 0 ? key : fmt::format("{}#{}", key, n);
}

void AddObject(const SceneObject& object, const std::string& parentKey, std::map<std::string, int>& siblings,
               PathContext& context, StateSnapshot& out) {
    const std::string key = NumberedKey(siblings, parentKey + "/" + object.name());
    const Transform& placement = object.transform();
    const glm::vec3& p = placement.localPosition();
    const glm::quat& r = placement.localRotation();
    const glm::vec3& s = placement.localScale();
    out.Add(key + " active", object.activeSelf() ? "true" : "false");
    out.Add(key + " tag", object.tag());
    out.Add(key + " layer", std::to_string(object.layer()));
    out.Add(key + " position", RoundedList(p.x, p.y, p.z));
    out.Add(key + " rotation", RoundedList(r.w, r.x, r.y, r.z));
    out.Add(key + " scale", RoundedList(s.x, s.y, s.z));
    // Counted per object, so two components of type T on one object get keys ending in "T" and
    // "T#1".
    std::map<std::string, int> types;
    for (const auto& component : object.components()) {
        if (!component->alive()) continue;
        const std::string prefix = NumberedKey(types, key + " " + component->TypeName());
        out.Add(prefix + " enabled", component->enabled() ? "true" : "false");
        // A component whose type is not registered still leaves its enabled line, but has no
        // fields to list.
        const reflect::TypeInfo* type = reflect::TypeRegistry::Get().TypeOf(*component);
        if (!type) continue;
        reflect::ForEachField(
            *type, type->fromObject(*component), [&](const reflect::FieldInfo& f, void* at) {
                out.Add(prefix + "." + f.name, reflect::WriteJson(*f.type, at, context).dump());
            });
    }
    std::map<std::string, int> children;
    for (const auto& child : object.children())
        if (!child->destroyed()) AddObject(*child, key, children, context, out);
}

void AddScene(const Scene& scene, PathContext& context, StateSnapshot& out) {
    std::map<std::string, int> roots;
    for (const auto& root : scene.roots())
        if (!root->destroyed()) AddObject(*root, "", roots, context, out);
}

std::string SettingText(const SettingsStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return fmt::format("int {}", *i);
    // The type word keeps an int 1 ("int 1") apart from a float 1 ("float 1.0").
    if (const float* f = std::get_if<float>(&value)) return "float " + nlohmann::json(*f).dump();
    return "string " + nlohmann::json(std::get<std::string>(value)).dump();
}

}  // namespace

void StateSnapshot::Add(std::string key, std::string value) {
    m_lines.push_back({std::move(key), std::move(value)});
}

std::uint64_t StateSnapshot::Digest() const {
    std::uint64_t hash = kFnvOffset;
    for (const StateLine& line : m_lines) {
        // Separators no key or value of one line can imitate by shifting text into its neighbour.
        HashBytes(hash, line.key);
        HashBytes(hash, std::string(1, '\0'));
        HashBytes(hash, line.value);
        HashBytes(hash, std::string(1, '\n'));
    }
    return hash;
}

StateSnapshot TakeSnapshot(Engine& engine, ContentFolder* content) {
    StateSnapshot out;
    Time& time = engine.time();
    out.Add("frame", std::to_string(time.frameCount()));
    out.Add("time", nlohmann::json(time.time()).dump());
    out.Add("unscaled time", nlohmann::json(time.unscaledTime()).dump());
    out.Add("time scale", nlohmann::json(time.timeScale()).dump());
    out.Add("scene", engine.scenes().activeName());
    PathContext context(content);
    // Both walks start from an empty parent key and count their roots separately, so the same key
    // can come up in both; the lines are a list, not a map, and keep both.
    AddScene(engine.scenes().active(), context, out);
    AddScene(engine.scenes().surviving(), context, out);
    for (const auto& [key, value] : engine.settings().values())
        out.Add("setting " + key, SettingText(value));
    const auto random = Random::Global().state();
    out.Add("random",
            fmt::format("{:016x} {:016x} {:016x} {:016x}", random[0], random[1], random[2], random[3]));
    return out;
}

std::string DigestText(std::uint64_t digest) {
    return fmt::format("{:016x}", digest);
}

bool ParseDigest(const std::string& text, std::uint64_t& digest) {
    // Sixteen hex digits fill 64 bits, so longer text is refused before it can overflow.
    // from_chars stops at the first character it cannot use, hence the test that it reached the
    // end: "12g" fails, though digest then already holds 0x12.
    if (text.empty() || text.size() > 16) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), digest, 16);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace engine::content
