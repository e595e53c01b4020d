// A level's land: a height map sampled on a grid (finer in the middle, where the dragon flies), coloured in
// bands by height from the level's palette, water wherever the land dips below the water line, and the
// scenery template that places the sky, the terrain and the level's trees and rocks on it. The land is kept
// low under the flight path from the dragon's start through every checkpoint, so nothing stands in the way.
#include <cmath>
#include <fstream>
#include <random>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/base/Files.h"
#include "tools/modelgen/Makers.h"
#include "tools/modelgen/MeshBuilder.h"
#include "tools/modelgen/WaterVolumes.h"

namespace modelgen {

namespace {

using nlohmann::json;

// 0 up to edge0, 1 from edge1 on, and level at both ends so that blends meet without a crease. The
// edges must differ, as their distance is the divisor. Smooth(18, 60, 39) is halfway and gives
// 0.5.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Value noise: a lattice of random heights, smoothly blended.
class Noise {
public:
    explicit Noise(unsigned seed) : m_seed(seed) {}
    float operator()(float x, float z) const {
        // Floor, not a plain cast, puts negative coordinates in the right cell: -0.3 lies in cell
        // -1 at fraction 0.7, where a cast would give cell 0.
        const float fx = std::floor(x), fz = std::floor(z);
        const float tx = Smooth(0, 1, x - fx), tz = Smooth(0, 1, z - fz);
        const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
        const float a = At(ix, iz), b = At(ix + 1, iz), c = At(ix, iz + 1), d = At(ix + 1, iz + 1);
        // A weighted mean of the four lattice corners, so the result stays within their range, -1
        // to 1.
        return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
    }
    // Several octaves, about -1..1.
    float Layered(float x, float z) const {
        // The weights add up to 1, which keeps the sum within -1 to 1. All octaves read the same
        // lattice, so the offsets 17 and 5 stop them from sharing one corner at the origin.
        return 0.6f * (*this)(x, z) + 0.3f * (*this)(x * 2.1f + 17, z * 2.1f) +
               0.1f * (*this)(x * 4.3f, z * 4.3f + 5);
    }

private:
    float At(int x, int z) const {
        // A hash instead of a stored table: the same point and seed give the same height however
        // often and in whatever order they are asked for. The arithmetic is unsigned so that
        // overflow wraps in a defined way.
        unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(z) * 668265263u +
                     m_seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        h ^= h >> 16;
        // The remainder runs from 0 to 20000, which maps to -1 to 1; 15000 becomes 0.5.
        return static_cast<float>(h % 20001u) / 10000.0f - 1.0f;
    }
    unsigned m_seed;
};

// The dragon's start and the checkpoints and stars of the level's scene, in flight order.
std::vector<glm::vec3> FlightPath(const std::filesystem::path& sceneFile) {
    std::ifstream in(sceneFile);
    if (!in) throw std::runtime_error(sceneFile.generic_string() + ": cannot be read");
    const json scene = json::parse(in);
    // The start used when the scene has no dragon. Entry 0 must stay the start, since Land::Height
    // keeps the ground dry around it.
    std::vector<glm::vec3> path{{0, 2, -10}};
    const auto position = [](const json& object) {
        const json& p = object.at("position");
        return glm::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    };
    std::vector<glm::vec3> stars;
    for (const json& object : scene.at("objects")) {
        const std::string name = object.value("name", "");
        // Overwrites entry 0 rather than appending, so the start comes first wherever "Dragons"
        // stands among the objects.
        if (name == "Dragons" && !object.at("children").empty()) path[0] = position(object["children"][0]);
        if (name == "Checkpoints")
            for (const json& checkpoint : object.at("children"))
                path.push_back(position(checkpoint));
        if (name == "Stars")
            for (const json& star : object.at("children"))
                stars.push_back(position(star));
    }
    // Stars lie beside the way: each joins the path between the two checkpoints nearest along z.
    for (const glm::vec3& star : stars) {
        // Goes to the end unless a point further along z is found. The search begins at 1 so that
        // no star gets ahead of the start. With points at z -10, 50 and 100, a star at 70 goes in
        // at index 2, between 50 and 100. Stars already inserted count as points for the next
        // ones.
        std::size_t at = path.size();
        for (std::size_t i = 1; i < path.size(); ++i)
            if (path[i].z > star.z) {
                at = i;
                break;
            }
        path.insert(path.begin() + static_cast<std::ptrdiff_t>(at), star);
    }
    return path;
}

// Horizontal distance from (x, z) to the path, and the path's height there.
std::pair<float, float> NearestOnPath(const std::vector<glm::vec3>& path, float x, float z) {
    // With a single point there are no segments: the distance stays 1e30, and Height's cap under
    // the path then lies too high to matter.
    float best = 1e30f, height = 0;
    const glm::vec2 p{x, z};
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const glm::vec2 a{path[i].x, path[i].z}, b{path[i + 1].x, path[i + 1].z};
        const glm::vec2 ab = b - a;
        // The closest spot on the segment as a fraction, clamped to its ends. The lower bound on
        // the divisor covers two points directly above one another. From (0, 2, -10) to (0, 10,
        // 30), the spot x = 5, z = 10 gives t = 0.5, distance 5 and path height 6.
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        const float d = glm::length(p - (a + ab * t));
        if (d < best) {
            best = d;
            height = path[i].y + (path[i + 1].y - path[i].y) * t;
        }
    }
    return {best, height};
}

class Land {
public:
    // MakeTerrain reads "seed" and "waterLevel" again with its own defaults, so a default changed
    // here must change there as well.
    Land(const json& params, std::vector<glm::vec3> path)
        : m_noise(params.value("seed", 1u)),
          m_path(std::move(path)),
          m_hills(params.value("hills", 6.0f)),
          m_mountains(params.value("mountains", 40.0f)),
          m_roughness(params.value("roughness", 90.0f)),
          m_valley(params.value("valleyWidth", 70.0f)),
          m_clearance(params.value("clearance", 7.0f)),
          m_lakes(params.value("lakes", json::array())),
          m_water(params.value("waterLevel", -1.0f)) {}

    // The order matters: hills, mountains and lakes shape the land, then the cap under the path
    // cuts it, and the dry start comes last so that neither a lake nor a dip can flood it.
    float Height(float x, float z) const {
        // The noise is stretched by m_roughness, so a larger value makes wider, gentler hills.
        float h = m_hills * m_noise.Layered(x / m_roughness, z / m_roughness);
        // Mountains rise on both sides of the valley the levels fly along.
        const float side = Smooth(m_valley * 0.6f, m_valley * 2.2f, std::abs(x));
        // The bracket stays between 0.3 and 1, so at full strength the default mountains add 12 to
        // 40.
        h += side * m_mountains * (0.65f + 0.35f * m_noise.Layered(x / 60 + 9, z / 60));
        // A lake is [x, z, radius, depth]: it digs its full depth at the centre and nothing from
        // the radius outwards.
        for (const json& lake : m_lakes) {
            const float d = glm::length(glm::vec2(x - lake[0].get<float>(), z - lake[1].get<float>()));
            h -= lake[3].get<float>() * (1 - Smooth(0, lake[2].get<float>(), d));
        }
        // Never within `clearance` below the flight path near it; a wide margin eases the land down.
        const auto [distance, pathHeight] = NearestOnPath(m_path, x, z);
        // The cap never goes below 0, so a path at height 2 does not force the land down to -5.
        const float limit = std::max(pathHeight - m_clearance, 0.0f);
        const float reach = Smooth(18.0f, 60.0f, distance);
        // Up to 18 from the path the cap is the limit itself. Squaring the reach lifts it slowly
        // at first: about 3 higher at distance 24, 250 at 39 and 1000 from 60 on, where it no
        // longer cuts anything.
        h = std::min(h, limit + reach * 1000.0f * reach);
        // The dragon starts on dry land.
        const float fromStart = glm::length(glm::vec2(x - m_path[0].x, z - m_path[0].z));
        const float dry = m_water + 0.6f;
        // Within 35 of the start land below `dry` is raised to it; from 70 on it is left alone.
        // Halfway between, at 52.5, a dip of 4 below `dry` becomes one of 2. Land already above
        // `dry` keeps its height because of the max.
        return std::max(h, dry + (h - dry) * Smooth(35.0f, 70.0f, fromStart));
    }

private:
    Noise m_noise;
    std::vector<glm::vec3> m_path;
    float m_hills, m_mountains, m_roughness, m_valley, m_clearance;
    json m_lakes;
    float m_water;
};

struct Palette {
    engine::Color shore, low, mid, high, peak;
    float midAt, highAt, peakAt;
};

// The clamp matters for bright colours: a channel of 0.94 times the largest variety, 1.07, would
// pass 1.
engine::Color Shaded(engine::Color c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

// The first match wins, so midAt, highAt and peakAt must ascend. They are absolute heights, while
// the shore follows the water line. By default -0.6 is shore, 3.9 low, 4 mid and 34 peak.
engine::Color Band(const Palette& palette, float height, float water) {
    if (height < water + 0.5f) return palette.shore;
    if (height < palette.midAt) return palette.low;
    if (height < palette.highAt) return palette.mid;
    if (height < palette.peakAt) return palette.high;
    return palette.peak;
}

std::string Hex(engine::Color c) {
    // Rounds to the nearest byte: 0.5 gives 128, written as 80. Hex writes full opacity whatever
    // the colour's alpha.
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return fmt::format("#{:02X}{:02X}{:02X}FF", byte(c.r), byte(c.g), byte(c.b));
}

json Placed(const std::string& name, glm::vec3 at, float yaw, float scale, const json& renderer) {
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"rotation", {0, yaw, 0}},
            {"scale", {scale, scale, scale}},
            {"components", json::array({renderer})}};
}

// Uniform in [low, high) from the generator's raw output, the same on every standard library.
float Uniform(std::mt19937& random, float low, float high) {
    return low + (high - low) * static_cast<float>(random() % 1000000u) / 1000000.0f;
}

}  // namespace

// Returns the terrain model and also writes the scenery template, throwing if the scene cannot be
// read or the template cannot be written. The caller saves the model afterwards, so a failure here
// leaves the model's file untouched.
Model MakeTerrain(const json& params, const std::string& modelName,
                  const std::filesystem::path& templateFile) {
    const std::filesystem::path sceneFile = params.at("scene").get<std::string>();
    const std::vector<glm::vec3> path = FlightPath(sceneFile);
    const Land land(params, path);
    const float water = params.value("waterLevel", -1.0f);
    const Palette palette{ColorParam(params, "shore", "#C8B878"), ColorParam(params, "low", "#6E9A48"),
                          ColorParam(params, "mid", "#5C7A3A"),   ColorParam(params, "high", "#7A7060"),
                          ColorParam(params, "peak", "#F0F0F0"),  params.value("midAt", 4.0f),
                          params.value("highAt", 18.0f),          params.value("peakAt", 34.0f)};
    const float halfWidth = params.value("halfWidth", 340.0f);
    const float nearZ = params.value("nearZ", -90.0f), farZ = params.value("farZ", 720.0f);
    // Both must be at least 1, as they divide below.
    const int columns = params.value("columns", 28), rows = params.value("rows", 30);

    // Columns bunch up in the middle: x = halfWidth * u^1.7 (u from -1 to 1).
    std::vector<float> xs(static_cast<std::size_t>(columns) + 1), zs(static_cast<std::size_t>(rows) + 1);
    for (int c = 0; c <= columns; ++c) {
        const float u = -1.0f + 2.0f * static_cast<float>(c) / static_cast<float>(columns);
        // The power is taken of |u| and the sign put back, since a negative base with a fractional
        // exponent has no real result. With the defaults the middle cells are about 4 wide and the
        // outermost about 40.
        xs[static_cast<std::size_t>(c)] = halfWidth * (u < 0 ? -1.0f : 1.0f) * std::pow(std::abs(u), 1.7f);
    }
    for (int r = 0; r <= rows; ++r)
        zs[static_cast<std::size_t>(r)] =
            nearZ + (farZ - nearZ) * static_cast<float>(r) / static_cast<float>(rows);
    std::vector<float> heights(xs.size() * zs.size());
    // Row by row, one entry per grid corner. It returns a reference, so the same lambda fills the
    // grid and reads it for the mesh and the water volumes.
    const auto height = [&](int c, int r) -> float& {
        return heights[static_cast<std::size_t>(r) * xs.size() + static_cast<std::size_t>(c)];
    };
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            height(c, r) = land.Height(xs[static_cast<std::size_t>(c)], zs[static_cast<std::size_t>(r)]);

    engine::render::Mesh groundMesh{"Ground", engine::Color::White(), false, {}, {}, {}};
    engine::render::Mesh waterMesh{
        "Water", ColorParam(params, "water", "#3A78B8"), params.value("waterGlows", false), {}, {}, {}};
    MeshBuilder ground(groundMesh), waterSurface(waterMesh);
    // A seed of its own, so the colour variety does not follow the shape of the hills.
    Noise tint(params.value("seed", 1u) + 101);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const auto corner = [&](int dc, int dr) {
                return glm::vec3(xs[static_cast<std::size_t>(c + dc)], height(c + dc, r + dr),
                                 zs[static_cast<std::size_t>(r + dr)]);
            };
            // The cell is split along the diagonal from a to cc. WaterObject tests its triangles
            // on the same split, so both must change together.
            const glm::vec3 a = corner(0, 0), b = corner(1, 0), cc = corner(1, 1), d = corner(0, 1);
            // Counter-clockwise seen from above; each half gets its own band and a little variety. Land below
            // the water line is water at that line, so water and land never overlap (the painter's sort
            // cannot put one over the other).
            for (const auto& [p, q, s] : {std::tuple{a, d, cc}, std::tuple{a, cc, b}}) {
                const auto wet = [water](glm::vec3 v) { return glm::vec3(v.x, std::max(v.y, water), v.z); };
                // Has to match the comparison in WaterObject, or the splash volumes would no
                // longer cover the water that is drawn.
                if (std::max({p.y, q.y, s.y}) <= water) {
                    waterSurface.Triangle(wet(p), wet(q), wet(s), engine::Color::White());
                    continue;
                }
                // Taken from the real corners, not the lifted ones, so a shore triangle is
                // coloured by the land's true height. With water at -1, corners at 2, -3 and -3
                // average -1.33 and give shore; lifted they would average 0 and give low.
                const glm::vec3 middle = (p + q + s) / 3.0f;
                const float variety = 1.0f + 0.07f * tint(middle.x / 23, middle.z / 23);
                ground.Triangle(wet(p), wet(q), wet(s), Shaded(Band(palette, middle.y, water), variety));
            }
        }
    Model model;
    model.meshes.push_back(std::move(groundMesh));
    model.nodes.push_back({"Ground", -1, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f), {0}});
    // Land without water gets neither the mesh nor the node. The ground goes in first because the
    // nodes refer to meshes and parents by index.
    if (!waterMesh.indices.empty()) {
        model.meshes.push_back(std::move(waterMesh));
        model.nodes.push_back({"Water", 0, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f), {1}});
    }

    // Trees and rocks on dry land, off the flight path, from the level's seed.
    std::mt19937 random(params.value("seed", 1u));
    json trees = json::array(), rocks = json::array();
    const auto scatter = [&](int count, json& into, const char* kind, const char* shown, const char* tinted,
                             engine::Color color, float minScale, float maxScale, float halfSpread) {
        // The cap on tries ends the loop when little ground qualifies: 30 trees get at most 1200
        // tries, and the level may then hold fewer than asked for.
        for (int placed = 0, tries = 0; placed < count && tries < count * 40; ++tries) {
            const float x = Uniform(random, -halfSpread, halfSpread),
                        z = Uniform(random, nearZ + 40, farZ - 80);
            const float h = land.Height(x, z);
            // Leaves out the shore and anything above the mid band.
            if (h < water + 1.0f || h > palette.highAt) continue;
            if (NearestOnPath(path, x, z).first < 14.0f) continue;
            ++placed;
            // Sunk by 0.2 because the drawn ground is flat between grid corners and can lie below
            // the exact height, which would leave the prop floating. Only accepted spots are
            // counted, so the names run without gaps.
            into.push_back(Placed(fmt::format("{}{}", kind, placed), {x, h - 0.2f, z},
                                  Uniform(random, 0, 360), Uniform(random, minScale, maxScale),
                                  {{"type", "MeshRenderer"},
                                   {"model", shown},
                                   {"tintedMaterial", tinted},
                                   {"color", Hex(color)}}));
        }
    };
    scatter(params.value("trees", 30), trees, "Tree", "tree", "Leaves",
            ColorParam(params, "leaves", "#2F6B2F"), 0.9f, 1.6f, params.value("treeSpread", 110.0f));
    // Trees and rocks draw from the same generator, so changing the number of trees also moves the
    // rocks.
    scatter(params.value("rocks", 16), rocks, "Rock", "rock", "Stone", ColorParam(params, "stone", "#8A8478"),
            0.8f, 2.6f, params.value("rockSpread", 130.0f));

    json scenery = {
        {"name", "Scenery"},
        {"components", json::array({{{"type", "SkyGradient"},
                                     {"zenith", Hex(ColorParam(params, "skyTop", "#3A70C8"))},
                                     {"horizon", Hex(ColorParam(params, "skyHorizon", "#BCD8F0"))}}})},
        {"children",
         json::array({{{"name", "Terrain"},
                       {"components", json::array({{{"type", "MeshRenderer"}, {"model", modelName}}})}},
                      {{"name", "Trees"}, {"children", trees}},
                      {{"name", "Rocks"}, {"children", rocks}}})}};
    // Given the same grid as the mesh, so the volumes lie over the drawn triangles. The result is
    // null when no volume is needed, and no child is added then.
    const json waterVolumes = WaterObject(
        xs, zs,
        [&](std::size_t c, std::size_t r) { return height(static_cast<int>(c), static_cast<int>(r)); },
        water);
    if (!waterVolumes.is_null()) scenery["children"].push_back(waterVolumes);
    // An empty string means success; otherwise the text says what went wrong and is passed on as
    // an exception.
    const std::string problem = engine::files::WriteDurably(templateFile, scenery.dump(2) + "\n");
    if (!problem.empty()) throw std::runtime_error(problem);
    return model;
}

}  // namespace modelgen
