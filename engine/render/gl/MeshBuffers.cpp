/*
 * Uploads triangle meshes to the GPU on first use and keeps the copies, keyed by the address of
 * the triangle list. Get returns a copy, rebuilding it through SmoothedVertices when the list's
 * storage or size has changed, and stamps it with the current frame. EndFrame advances the frame
 * count and deletes copies whose stamp is too old. The GL context that owns the copies must be
 * current for all of this, the destructor included.
 */
#include "engine/render/gl/MeshBuffers.h"

#include <cmath>
#include <map>

#include <glm/geometric.hpp>

namespace engine::render::gl {

namespace {

// Faces meeting at less than this angle share their normals at the corner.
const float kSmoothCosine = std::cos(0.7f);
constexpr std::uint64_t kFramesKept = 600;

// Orders by x, then y, then z with exact comparison, so corners share normals only if their
// coordinates are equal.
struct PositionLess {
    bool operator()(const glm::vec3& a, const glm::vec3& b) const {
        if (a.x != b.x) return a.x < b.x;
        if (a.y != b.y) return a.y < b.y;
        return a.z < b.z;
    }
};

}  // namespace

std::vector<float> SmoothedVertices(const std::vector<Triangle>& triangles) {
    std::vector<glm::vec3> faceNormals(triangles.size(), glm::vec3(0.0f));
    std::map<glm::vec3, std::vector<std::size_t>, PositionLess> facesAt;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const Triangle& tri = triangles[t];
        const glm::vec3 normal = glm::cross(tri[1] - tri[0], tri[2] - tri[0]);
        const float length = glm::length(normal);
        // A triangle without area has no direction; pointing it up avoids a division by zero.
        faceNormals[t] = length > 0 ? normal / length : glm::vec3(0, 1, 0);
        for (const glm::vec3& corner : tri)
            facesAt[corner].push_back(t);
    }
    std::vector<float> out;
    // Three corners of six floats each.
    out.reserve(triangles.size() * 18);
    for (std::size_t t = 0; t < triangles.size(); ++t)
        for (const glm::vec3& corner : triangles[t]) {
            glm::vec3 sum(0.0f);
            // Faces 30 degrees apart have a dot product of 0.87 and blend; a box's sides give 0,
            // below the limit of about 0.76, and stay sharp.
            for (const std::size_t other : facesAt[corner])
                if (glm::dot(faceNormals[other], faceNormals[t]) >= kSmoothCosine) sum += faceNormals[other];
            const glm::vec3 normal = glm::length(sum) > 0 ? glm::normalize(sum) : faceNormals[t];
            out.insert(out.end(), {corner.x, corner.y, corner.z, normal.x, normal.y, normal.z});
        }
    return out;
}

MeshBuffers::~MeshBuffers() {
    for (auto& [key, entry] : m_meshes)
        Delete(entry.mesh);
}

void MeshBuffers::Delete(GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertices);
    // Zeroed names mark the entry as having no copy.
    mesh = {};
}

const GpuMesh& MeshBuffers::Get(const std::vector<Triangle>& triangles) {
    Entry& entry = m_meshes[&triangles];
    entry.lastFrame = m_frame;
    if (entry.mesh.vertexArray && entry.data == triangles.data() && entry.size == triangles.size())
        return entry.mesh;
    if (entry.mesh.vertexArray) Delete(entry.mesh);
    entry.data = triangles.data();
    entry.size = triangles.size();
    const std::vector<float> vertices = SmoothedVertices(triangles);
    GpuMesh& mesh = entry.mesh;
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertices);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // Each vertex takes 24 bytes, and the normal starts 12 bytes in, after the position.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    mesh.vertexCount = static_cast<GLsizei>(triangles.size() * 3);
    return mesh;
}

void MeshBuffers::EndFrame() {
    ++m_frame;
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        // A mesh last drawn in frame 10 goes when the count reaches 611.
        if (m_frame - it->second.lastFrame > kFramesKept) {
            Delete(it->second.mesh);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render::gl
