#pragma once
// The state of a run as lines of text and its digest: every live scene object of the active scene and of
// the surviving objects (name, active flag, tag, layer, transform), every reflected field of each of its
// components, the clock of the frame loop, the settings store and the random source's state. Two runs that
// reach the same state give the same lines, so the digest (a 64-bit FNV-1a hash over the lines) pins a
// state in a script, and the first line that differs tells where two runs part.
//
// Transforms are written to kTransformDecimals decimals (positions and scales in scene units, rotations as
// quaternion components); fields as `dump` writes them, at the precision their type stores.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::content {

class ContentFolder;

inline constexpr int kTransformDecimals = 4;

struct StateLine {
    // What the line is about: "/Canvas/Play active", "/Level LevelManagerNew.levelTime", "setting coins".
    std::string key;
    std::string value;
};

class StateSnapshot {
public:
    void Add(std::string key, std::string value);
    const std::vector<StateLine>& lines() const { return m_lines; }
    std::uint64_t Digest() const;

private:
    std::vector<StateLine> m_lines;
};

// The state of `engine`'s run now. `content` (optional) names references to its templates and assets.
StateSnapshot TakeSnapshot(Engine& engine, ContentFolder* content = nullptr);

// A digest as 16 lower-case hexadecimal digits, and back (false when `text` is not 1 to 16 of them).
std::string DigestText(std::uint64_t digest);
bool ParseDigest(const std::string& text, std::uint64_t& digest);

}  // namespace engine::content
