#pragma once
// The GPU copies of the meshes the world draws, one vertex array per mesh, made the first time a mesh is
// drawn. Normals are smoothed across edges whose faces meet at a gentle angle (a sphere looks round) and kept
// sharp across creases (a box keeps its edges). A copy not drawn for a while is let go.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/ShapeMesh.h"

namespace engine::render::gl {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLsizei vertexCount = 0;
};

class MeshBuffers {
public:
    MeshBuffers() = default;
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    // The GPU copy of `triangles`, made now if there is none.
    const GpuMesh& Get(const std::vector<Triangle>& triangles);
    // Ends a frame: copies unused for many frames are deleted.
    void EndFrame();

private:
    struct Entry {
        GpuMesh mesh;
        const Triangle* data = nullptr;  // tells a new mesh at the address of a deleted one
        std::size_t size = 0;
        std::uint64_t lastFrame = 0;
    };
    static void Delete(GpuMesh& mesh);

    std::unordered_map<const std::vector<Triangle>*, Entry> m_meshes;
    std::uint64_t m_frame = 0;
};

// Position and normal of each corner of `triangles`, three corners a triangle, six floats each.
std::vector<float> SmoothedVertices(const std::vector<Triangle>& triangles);

}  // namespace engine::render::gl
