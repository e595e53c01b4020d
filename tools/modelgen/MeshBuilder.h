#pragma once
// Builds flat-shaded meshes from simple solids for the model generator: every face gets its own corners,
// so each triangle shows one colour and one normal (the game's low-poly look).
#include <glm/vec3.hpp>

#include "engine/render/mesh/Model.h"

namespace modelgen {

using engine::Color;
using engine::render::Mesh;

class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : m_mesh(mesh) {}

    // Corners counter-clockwise seen from the side the face shows.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color color);
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Color color);
    // Both sides of a thin sheet.
    void TwoSided(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color color);

    // An ellipsoid of `radii` around `centre`, `slices` round its z axis and `stacks` from back to front;
    // `roughness` (0..1) dents its corners by a fixed pattern of `seed` (rocks).
    void Ellipsoid(glm::vec3 centre, glm::vec3 radii, int slices, int stacks, Color color,
                   float roughness = 0, unsigned seed = 0);
    // A truncated cone around the y axis from `base` up `height`, radii `bottom` to `top` (0: a point).
    void Frustum(glm::vec3 base, float bottom, float top, float height, int sides, Color color,
                 bool capBottom);
    // A cone from a circle of `radius` around `base` in the plane across `axis` to the point base + axis.
    void Spike(glm::vec3 base, glm::vec3 axis, float radius, int sides, Color color);
    // A doughnut in the xy plane: `major` to the middle of the tube, `minor` the tube's radius.
    void Torus(float major, float minor, int segments, int tubeSides, Color color);
    // A star of `points` in the xy plane, bulging to `depth` in the middle on both faces.
    void Star(int points, float outer, float inner, float depth, float rim, Color face, Color side);
    // A disc around the z axis, `thickness` deep, with a rim of `rimColor`.
    void Coin(float radius, float thickness, int sides, Color face, Color rimColor);

private:
    // A face of a solid, turned to face away from the point `inside`.
    void Outward(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, Color color);
    void OutwardQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside, Color color);

    Mesh& m_mesh;
};

}  // namespace modelgen
