#pragma once
// A triangulated area in some object's local space, from which points are drawn evenly over the surface:
// a triangle is picked with a chance that grows with its area, then a point inside it.
#include <vector>

#include <glm/vec3.hpp>

namespace TowerDefense::MeshCreator {

class Triangle {
public:
    glm::vec3 v0{0.0f}, v1{0.0f}, v2{0.0f};
    float area = 0;

    Triangle() = default;
    // The area comes from the three side lengths (Heron's formula).
    Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    static float AreaOf(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
};

class MeshObject {
public:
    std::vector<Triangle> triangles;
    float completeArea = 0;  // sum of the triangles' areas

    MeshObject() = default;
    explicit MeshObject(std::vector<Triangle> triangles);

    // Fills areas that were stored as 0 (hand-written content) and the total when it was left out.
    void CompleteMissingAreas();
    // A point of the area, local coordinates. Errors: those of the float weighted selection when the mesh
    // has no area.
    glm::vec3 RandomPointInMesh() const;
};

}  // namespace TowerDefense::MeshCreator
