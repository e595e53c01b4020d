#include "engine/render/ShapeMesh.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace engine::render {

namespace {

constexpr int kSlices = 16;
constexpr int kStacks = 10;

// The shapes are convex and centred on the origin, so a triangle faces outwards when its normal points
// away from the origin; generating them in any order and fixing the winding here keeps the makers short.
void AddOutward(std::vector<Triangle>& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, normal) < 1e-12f) return;  // degenerate, at a pole
    if (glm::dot(normal, a + b + c) < 0) std::swap(b, c);
    mesh.push_back({a, b, c});
}

void AddQuad(std::vector<Triangle>& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    AddOutward(mesh, a, b, c);
    AddOutward(mesh, a, c, d);
}

std::vector<Triangle> MakeBox() {
    std::vector<Triangle> mesh;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 corners[4];
            const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
            for (int i = 0; i < 4; ++i) {
                corners[i][axis] = side;
                corners[i][u] = us[i];
                corners[i][v] = vs[i];
            }
            AddQuad(mesh, corners[0], corners[1], corners[2], corners[3]);
        }
    return mesh;
}

glm::vec3 OnRing(float radius, float y, int slice) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(slice) / kSlices;
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A surface of revolution around y through rings of (radius, height), bottom to top.
std::vector<Triangle> Revolve(const std::vector<std::pair<float, float>>& rings) {
    std::vector<Triangle> mesh;
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < kSlices; ++s) {
            const auto [r0, y0] = rings[r];
            const auto [r1, y1] = rings[r + 1];
            AddQuad(mesh, OnRing(r0, y0, s), OnRing(r0, y0, s + 1), OnRing(r1, y1, s + 1), OnRing(r1, y1, s));
        }
    return mesh;
}

// Rings of a half sphere of `radius` whose flat side is at `base`, bulging towards `sign` (+1 up, -1 down).
void AddCap(std::vector<std::pair<float, float>>& rings, float radius, float base, float sign, bool upwards) {
    for (int i = 0; i <= kStacks / 2; ++i) {
        const int step = upwards ? i : kStacks / 2 - i;
        const float angle = std::numbers::pi_v<float> * 0.5f * static_cast<float>(step) / (kStacks / 2);
        rings.emplace_back(radius * std::cos(angle), base + sign * radius * std::sin(angle));
    }
}

std::vector<Triangle> MakeSphere() {
    std::vector<std::pair<float, float>> rings;
    AddCap(rings, 0.5f, 0.0f, -1.0f, false);
    rings.pop_back();  // the equator comes again from the upper cap
    AddCap(rings, 0.5f, 0.0f, 1.0f, true);
    return Revolve(rings);
}

std::vector<Triangle> MakeCapsule() {
    std::vector<std::pair<float, float>> rings;
    AddCap(rings, 0.5f, -0.5f, -1.0f, false);
    AddCap(rings, 0.5f, 0.5f, 1.0f, true);
    return Revolve(rings);
}

std::vector<Triangle> MakeCylinder() {
    return Revolve({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}});
}

std::vector<Triangle> MakePlane() {
    const glm::vec3 a{-0.5f, 0, -0.5f}, b{-0.5f, 0, 0.5f}, c{0.5f, 0, 0.5f}, d{0.5f, 0, -0.5f};
    // Counter-clockwise seen from above: the normals point up.
    return {{a, b, c}, {a, c, d}};
}

// A band from 0.46 to 0.5 out from the centre, in 48 steps round.
std::vector<Triangle> MakeRing() {
    constexpr int kSteps = 48;
    constexpr float kInner = 0.46f, kOuter = 0.5f;
    std::vector<Triangle> triangles;
    for (int i = 0; i < kSteps; ++i) {
        const float from = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
        const float to = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSteps;
        const glm::vec3 innerFrom{kInner * std::cos(from), 0, kInner * std::sin(from)};
        const glm::vec3 outerFrom{kOuter * std::cos(from), 0, kOuter * std::sin(from)};
        const glm::vec3 innerTo{kInner * std::cos(to), 0, kInner * std::sin(to)};
        const glm::vec3 outerTo{kOuter * std::cos(to), 0, kOuter * std::sin(to)};
        // Counter-clockwise seen from above, as the plane.
        triangles.push_back({innerFrom, innerTo, outerTo});
        triangles.push_back({innerFrom, outerTo, outerFrom});
    }
    return triangles;
}

}  // namespace

const std::vector<Triangle>& ShapeMesh(Shape shape) {
    static const std::vector<Triangle> meshes[] = {MakeBox(),     MakeSphere(), MakeCylinder(),
                                                   MakeCapsule(), MakePlane(),  MakeRing()};
    return meshes[static_cast<int>(shape)];
}

}  // namespace engine::render
