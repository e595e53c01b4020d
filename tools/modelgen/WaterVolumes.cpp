// The water of a level's terrain as trigger volumes that splash: thin boxes along the water line over the
// water triangles, all sharing one splash effect that ends itself.
#include "tools/modelgen/WaterVolumes.h"

#include <algorithm>

#include <fmt/format.h>

namespace modelgen {

using nlohmann::json;

namespace {

// Metres of the volume below and above the water line: the dragon touches it when it skims the water.
constexpr float kBelow = 1.5f, kAbove = 1.5f;
// Strips per cell, each way.
constexpr std::size_t kPieces = 4;

json Vec(float x, float y, float z) {
    return json::array({x, y, z});
}

json Volume(int number, float x0, float x1, float z0, float z1, float water) {
    return {{"name", fmt::format("Water{}", number)},
            {"position", Vec((x0 + x1) / 2, water + (kAbove - kBelow) / 2, (z0 + z1) / 2)},
            {"components", json::array({{{"type", "engine::BoxCollider"},
                                         {"isTrigger", true},
                                         {"size", Vec(x1 - x0, kBelow + kAbove, z1 - z0)}},
                                        {{"type", "WaterSplash"}, {"SplashPar", {{"ref", "splash"}}}}})}};
}

json Splash(float water) {
    return {{"name", "Splash"},
            {"id", "splash"},
            {"active", false},
            {"position", Vec(0, water, 0)},
            {"components", json::array({{{"type", "SplashEffect"}},
                                        {{"type", "ParticleEffect"}},
                                        {{"type", "engine::SoundPlayer"},
                                         {"clip", {{"asset", "audio/Splash"}}},
                                         {"playWhenEnabled", true}}})},
            // A ring of foam on the water below the dragon, which skims it a metre or so above the line.
            {"children", json::array({{{"name", "Foam"},
                                       {"position", Vec(0, -0.9f, 0)},
                                       {"scale", Vec(1.4f, 0.06f, 1.4f)},
                                       {"components", json::array({{{"type", "ShapeRenderer"},
                                                                    {"shape", "Cylinder"},
                                                                    {"color", "#F4FAFFD0"}}})}}})}};
}

}  // namespace

json WaterObject(const std::vector<float>& xs, const std::vector<float>& zs,
                 const std::function<float(std::size_t, std::size_t)>& height, float water) {
    // Each cell is two triangles split along its diagonal from (c, r) to (c + 1, r + 1); a triangle is drawn
    // as water when every corner is at or below the line. The volumes follow the water in strips a quarter
    // of a cell deep and wide: a strip piece is wet when its middle lies in a water triangle.
    const auto wet = [&](std::size_t c, std::size_t r, float across, float along) {
        const float a = height(c, r), b = height(c + 1, r), far = height(c + 1, r + 1), d = height(c, r + 1);
        return along >= across ? std::max({a, d, far}) <= water : std::max({a, far, b}) <= water;
    };
    const auto share = [](std::size_t piece) { return (static_cast<float>(piece) + 0.5f) / kPieces; };
    const auto at = [](const std::vector<float>& lines, std::size_t piece) {
        const std::size_t cell = std::min(piece / kPieces, lines.size() - 2);
        const float within = static_cast<float>(piece - cell * kPieces) / kPieces;
        return lines[cell] + (lines[cell + 1] - lines[cell]) * within;
    };
    const std::size_t across = (xs.size() - 1) * kPieces, along = (zs.size() - 1) * kPieces;
    const auto wetPiece = [&](std::size_t x, std::size_t z) {
        return wet(x / kPieces, z / kPieces, share(x % kPieces), share(z % kPieces));
    };
    // Runs of wet pieces along each strip, in piece units; a run that lines up with one of the strip before
    // lengthens it instead of starting a box of its own.
    struct Box {
        std::size_t x0, x1, z0, z1;
    };
    std::vector<Box> boxes;
    for (std::size_t z = 0; z < along; ++z)
        for (std::size_t x = 0; x < across;) {
            if (!wetPiece(x, z)) {
                ++x;
                continue;
            }
            std::size_t end = x + 1;
            while (end < across && wetPiece(end, z))
                ++end;
            const auto above = std::find_if(boxes.begin(), boxes.end(), [&](const Box& box) {
                return box.x0 == x && box.x1 == end && box.z1 == z;
            });
            if (above != boxes.end())
                above->z1 = z + 1;
            else
                boxes.push_back({x, end, z, z + 1});
            x = end;
        }
    json volumes = json::array();
    for (const Box& box : boxes)
        volumes.push_back(Volume(static_cast<int>(volumes.size()) + 1, at(xs, box.x0), at(xs, box.x1),
                                 at(zs, box.z0), at(zs, box.z1), water));
    if (volumes.empty()) return nullptr;
    volumes.push_back(Splash(water));
    return {{"name", "Water"}, {"children", volumes}};
}

}  // namespace modelgen
