/*
 * Appends flat-shaded triangles to a mesh, from single faces up to whole solids. The solids work
 * out corners on circles and hand them to Outward or OutwardQuad with a point inside, which
 * settles the winding, so their corner order need not be right. Triangle is the one place where
 * vertices and indices are written.
 */
#include "tools/modelgen/MeshBuilder.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace modelgen {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A point on a level circle about the y axis, starting at +x.
glm::vec3 Around(float angle, float radius) {
    return {radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
}

// Two unit vectors across `axis`.
void Across(glm::vec3 axis, glm::vec3& u, glm::vec3& v) {
    // `axis` must not be zero, as it cannot be normalized then.
    const glm::vec3 n = glm::normalize(axis);
    // The helper must not run along the axis, or the cross product would vanish; for a nearly
    // vertical axis x takes the place of y.
    const glm::vec3 helper = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    u = glm::normalize(glm::cross(n, helper));
    // Already of length one, since u and n are perpendicular unit vectors.
    v = glm::cross(u, n);
}

}  // namespace

// Each triangle gets three vertices of its own, sharing none with its neighbours, so the face
// normal stays uniform across it and edges look sharp.
void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color color) {
    const glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // The length is twice the area. Corners that coincide or lie in a line have no normal to
    // divide out, so such a triangle is dropped.
    if (length < 1e-9f) return;
    for (glm::vec3 corner : {a, b, c}) {
        m_mesh.vertices.push_back({corner, normal / length, color});
        m_mesh.indices.push_back(static_cast<std::uint32_t>(m_mesh.vertices.size() - 1));
    }
}

void MeshBuilder::Outward(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, Color color) {
    // The normal must point from `inside` towards the face's centre. For (1,0,0), (0,1,0), (0,0,1)
    // about the origin the product is (1,1,1) and the dot is 1, so the order stays; with the last
    // two exchanged it is -1 and they are swapped back.
    if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
    Triangle(a, b, c, color);
}

// The corners must run round the quad, as it is split along a to c. Each half is tested by itself,
// so a slightly bent quad works too.
void MeshBuilder::OutwardQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside,
                              Color color) {
    Outward(a, b, c, inside, color);
    Outward(a, c, d, inside, color);
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Color color) {
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
}

// The same triangle in both windings with opposite normals, so a thin sheet shows and is lit from
// either side.
void MeshBuilder::TwoSided(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color color) {
    Triangle(a, b, c, color);
    Triangle(a, c, b, color);
}

// Builds a closed shape from rings of corners, optionally dented. It takes at least three slices
// and two stacks to enclose a volume; 8 slices and 6 stacks give 16 triangles at the poles and 64
// between, 80 in all.
void MeshBuilder::Ellipsoid(glm::vec3 centre, glm::vec3 radii, int slices, int stacks, Color color,
                            float roughness, unsigned seed) {
    const auto at = [&](int slice, int stack) {
        // The poles are one corner whatever the slice, and the last slice is the first.
        const unsigned key = stack == 0 || stack == stacks ? 0u : static_cast<unsigned>(slice % slices);
        // A hash of the corner's place, not a random generator, so faces that share a corner dent
        // it alike and leave no cracks, and the same seed repeats the same shape.
        unsigned hash = (key * 73856093u) ^ (static_cast<unsigned>(stack) * 19349663u) ^ (seed * 83492791u);
        hash = (hash ^ (hash >> 13)) * 1274126177u;
        // Scales the corner towards the centre by at most `roughness`: with 0.2 and a remainder of
        // 500 the factor is 0.9. Zero roughness leaves the ellipsoid smooth.
        const float dent = 1.0f - roughness * static_cast<float>(hash % 1000u) / 1000.0f;
        const float polar =
            std::numbers::pi_v<float> * static_cast<float>(stack) / static_cast<float>(stacks);
        const float around = kTau * static_cast<float>(slice) / static_cast<float>(slices);
        // Slices go round the z axis (the long axis of bodies), stacks from back (-z) to front (+z).
        return centre + dent * radii *
                            glm::vec3(std::sin(polar) * std::cos(around), std::sin(polar) * std::sin(around),
                                      -std::cos(polar));
    };
    for (int stack = 0; stack < stacks; ++stack)
        for (int slice = 0; slice < slices; ++slice) {
            const glm::vec3 a = at(slice, stack), b = at(slice + 1, stack), c = at(slice + 1, stack + 1),
                            d = at(slice, stack + 1);
            // At a pole two of the four corners coincide, a and b at the back, c and d at the
            // front, so one triangle is enough there.
            if (stack == 0)
                Outward(a, d, c, centre, color);
            else if (stack == stacks - 1)
                Outward(a, d, b, centre, color);
            else
                OutwardQuad(a, d, c, b, centre, color);
        }
}

// A ring of side faces from radius `bottom` at `base` to radius `top` at `height` above it, with
// no face across the top.
void MeshBuilder::Frustum(glm::vec3 base, float bottom, float top, float height, int sides, Color color,
                          bool capBottom) {
    const glm::vec3 up{0, height, 0};
    for (int s = 0; s < sides; ++s) {
        const float a0 = kTau * static_cast<float>(s) / static_cast<float>(sides);
        const float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(sides);
        const glm::vec3 b0 = base + Around(a0, bottom), b1 = base + Around(a1, bottom);
        const glm::vec3 t0 = base + up + Around(a0, top), t1 = base + up + Around(a1, top);
        const glm::vec3 inside = base + up * 0.5f;
        // With a top radius of zero t0 and t1 are the same point, so each side is one triangle and
        // the shape is a cone.
        if (top > 0)
            OutwardQuad(b0, t0, t1, b1, inside, color);
        else
            Outward(b0, t0, b1, inside, color);
        if (capBottom) Outward(base, b0, b1, inside, color);
    }
}

// A closed cone whose tip lies at base + axis, so the length of `axis` is the spike's length.
void MeshBuilder::Spike(glm::vec3 base, glm::vec3 axis, float radius, int sides, Color color) {
    glm::vec3 u, v;
    Across(axis, u, v);
    const glm::vec3 tip = base + axis;
    for (int s = 0; s < sides; ++s) {
        const float a0 = kTau * static_cast<float>(s) / static_cast<float>(sides);
        const float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(sides);
        const glm::vec3 p0 = base + radius * (std::cos(a0) * u + std::sin(a0) * v);
        const glm::vec3 p1 = base + radius * (std::cos(a1) * u + std::sin(a1) * v);
        // The inside point is a quarter of the way to the tip. On the base itself it would lie in
        // the plane of the base triangles, and their test would come out as zero.
        Outward(p0, p1, tip, base + axis * 0.25f, color);
        Outward(base, p1, p0, base + axis * 0.25f, color);
    }
}

void MeshBuilder::Torus(float major, float minor, int segments, int tubeSides, Color color) {
    const auto at = [&](int segment, int side) {
        const float around = kTau * static_cast<float>(segment) / static_cast<float>(segments);
        const float tube = kTau * static_cast<float>(side) / static_cast<float>(tubeSides);
        const float r = major + minor * std::cos(tube);
        return glm::vec3(r * std::cos(around), r * std::sin(around), minor * std::sin(tube));
    };
    for (int s = 0; s < segments; ++s) {
        // A ring's own centre lies outside its tube, so each segment is oriented about the tube's
        // centre line, taken halfway along the segment.
        const float middle = kTau * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
        const glm::vec3 tubeCentre{major * std::cos(middle), major * std::sin(middle), 0.0f};
        for (int t = 0; t < tubeSides; ++t)
            OutwardQuad(at(s, t), at(s + 1, t), at(s + 1, t + 1), at(s, t + 1), tubeCentre, color);
    }
}

void MeshBuilder::Star(int points, float outer, float inner, float depth, float rim, Color face, Color side) {
    // Outer and inner corners alternate, starting with an outer one straight up: five points make
    // ten corners 36 degrees apart.
    const int corners = points * 2;
    const auto corner = [&](int i, float z) {
        const float angle =
            std::numbers::pi_v<float> * 0.5f + kTau * static_cast<float>(i) / static_cast<float>(corners);
        const float radius = i % 2 == 0 ? outer : inner;
        return glm::vec3(radius * std::cos(angle), radius * std::sin(angle), z);
    };
    const glm::vec3 front{0, 0, depth}, back{0, 0, -depth};
    for (int i = 0; i < corners; ++i) {
        const int j = (i + 1) % corners;
        const glm::vec3 middle(0.0f);
        // Each face is a fan from the outline at `rim` to a centre at `depth`, so a depth greater
        // than the rim makes it bulge.
        Outward(corner(i, rim), corner(j, rim), front, middle, face);
        Outward(corner(j, -rim), corner(i, -rim), back, middle, face);
        OutwardQuad(corner(i, -rim), corner(j, -rim), corner(j, rim), corner(i, rim), middle, side);
    }
}

// Built about the origin with its faces across the z axis. The edge stands 1.4 times as high as
// the face: a thickness of 0.1 puts the faces at 0.05 and the edge at 0.07 on either side, and the
// flat face fills 0.8 of the radius.
void MeshBuilder::Coin(float radius, float thickness, int sides, Color face, Color rimColor) {
    const float half = thickness * 0.5f;
    const auto at = [&](int i, float z, float scale) {
        const float angle = kTau * static_cast<float>(i) / static_cast<float>(sides);
        return glm::vec3(radius * scale * std::cos(angle), radius * scale * std::sin(angle), z);
    };
    const glm::vec3 front{0, 0, half}, back{0, 0, -half};
    for (int i = 0; i < sides; ++i) {
        // A raised rim around a flat face on each side.
        const glm::vec3 middle(0.0f);
        OutwardQuad(at(i, half * 1.4f, 1.0f), at(i + 1, half * 1.4f, 1.0f), at(i + 1, half, 0.8f),
                    at(i, half, 0.8f), middle, rimColor);
        Outward(at(i, half, 0.8f), at(i + 1, half, 0.8f), front, middle, face);
        OutwardQuad(at(i + 1, -half * 1.4f, 1.0f), at(i, -half * 1.4f, 1.0f), at(i, -half, 0.8f),
                    at(i + 1, -half, 0.8f), middle, rimColor);
        Outward(at(i + 1, -half, 0.8f), at(i, -half, 0.8f), back, middle, face);
        // The outer band joins the two raised edges, so it spans 1.4 times the given thickness.
        OutwardQuad(at(i, -half * 1.4f, 1.0f), at(i + 1, -half * 1.4f, 1.0f), at(i + 1, half * 1.4f, 1.0f),
                    at(i, half * 1.4f, 1.0f), middle, rimColor);
    }
}

}  // namespace modelgen
