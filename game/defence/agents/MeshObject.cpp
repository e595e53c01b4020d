/*
 * Computes triangle areas and uses them as weights to draw points spread evenly over a mesh. The
 * constructors that take data work the areas out at once, while a mesh filled in field by field
 * needs CompleteMissingAreas before its first draw if areas or the total were left at 0.
 * RandomPointInMesh relies on completeArea matching the sum of the areas, so code that changes the
 * triangles has to update it too.
 */
#include "game/defence/agents/MeshObject.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/IListExtensions.h"

namespace TowerDefense::MeshCreator {

namespace {
const auto triangleRegistration = engine::reflect::Register<Triangle>("TowerDefense::MeshCreator::Triangle")
                                      .Field("v0", &Triangle::v0)
                                      .Field("v1", &Triangle::v1)
                                      .Field("v2", &Triangle::v2)
                                      .Field("area", &Triangle::area);
const auto meshRegistration = engine::reflect::Register<MeshObject>("TowerDefense::MeshCreator::MeshObject")
                                  .Field("triangles", &MeshObject::triangles)
                                  .Field("completeArea", &MeshObject::completeArea);
}  // namespace

Triangle::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
    : v0(a), v1(b), v2(c), area(AreaOf(a, b, c)) {}

float Triangle::AreaOf(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2) {
    const float a = glm::distance(p0, p1);
    const float b = glm::distance(p1, p2);
    const float c = glm::distance(p2, p0);
    // Half the perimeter: sides 3, 4 and 5 give s = 6 and a product of 6 * 3 * 2 * 1 = 36, so the
    // area is 6.
    const float s = (a + b + c) / 2;
    // Rounding can take a flat triangle's product just below 0.
    return std::sqrt(std::max(0.0f, s * (s - a) * (s - b) * (s - c)));
}

MeshObject::MeshObject(std::vector<Triangle> list) : triangles(std::move(list)) {
    // Reads the member, since list has already been moved from.
    for (const Triangle& t : triangles)
        completeArea += t.area;
}

void MeshObject::CompleteMissingAreas() {
    float sum = 0;
    for (Triangle& t : triangles) {
        if (t.area <= 0) t.area = Triangle::AreaOf(t.v0, t.v1, t.v2);
        sum += t.area;
    }
    if (completeArea <= 0) completeArea = sum;
}

glm::vec3 MeshObject::RandomPointInMesh() const {
    const Triangle& t = Core::Extensions::IListExtensions::WeightedSelection(
        triangles, completeArea, [](const Triangle& each) { return each.area; });
    engine::Random& random = engine::Random::Global();
    float a = random.Range(0.0f, 1.0f);
    float b = random.Range(0.0f, 1.0f);
    // Folding the far half of the unit square back keeps the point inside the triangle.
    if (a + b >= 1) {
        // With a = 0.7 and b = 0.6, c would be -0.3, a point outside; folded to 0.3 and 0.4, c is
        // 0.3.
        a = 1 - a;
        b = 1 - b;
    }
    const float c = 1 - a - b;
    return a * t.v0 + b * t.v1 + c * t.v2;
}

}  // namespace TowerDefense::MeshCreator
