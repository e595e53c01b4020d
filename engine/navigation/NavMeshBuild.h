#pragma once
// Building a tiled navigation mesh from triangles with Recast, kept in a DetourTileCache so that obstacles
// re-carve only the tiles they touch. Pure data in, Detour objects out: the navigation world and the
// benchmarks share it.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

class dtNavMesh;
class dtTileCache;

namespace engine::navigation {

// How the mesh is made from the geometry. Lengths in metres, angles in degrees.
struct BuildSettings {
    float cellSize = 0.3f;        // [Limit: > 0] horizontal voxel size
    float cellHeight = 0.2f;      // [Limit: > 0] vertical voxel size
    float agentRadius = 0.5f;     // [Limit: >= 0] how far walkable ground stays from walls
    float agentHeight = 2.0f;     // [Limit: > 0] headroom an agent needs
    float agentMaxClimb = 0.4f;   // [Limit: >= 0] step height agents walk up
    float agentMaxSlope = 45.0f;  // [Limit: 0..90] steepest walkable slope
    int tileSize = 48;            // [Limit: 8..256] cells along a tile's side
    int maxObstacles = 256;       // [Limit: > 0] obstacles carving at one time
};

// Area kinds: 0..kMaxAreaKinds-1. Walkable triangles carry the area kind + 1 as their Recast area (0 is
// Recast's "not walkable"); polygons get the flag bit 1 << kind, which agents' area masks select.
inline constexpr int kMaxAreaKinds = 16;
inline constexpr unsigned char kBlockedArea = 0;
inline constexpr unsigned char AreaId(int kind) {
    return static_cast<unsigned char>(kind + 1);
}
inline constexpr std::uint16_t AreaFlag(int kind) {
    return static_cast<std::uint16_t>(1u << kind);
}

// The triangles of the scene's navigation sources.
struct BuildGeometry {
    std::vector<float> vertices;       // x, y, z per vertex
    std::vector<int> triangles;        // three vertex indices per triangle
    std::vector<unsigned char> areas;  // per triangle: AreaId(kind), or kBlockedArea for solids

    bool empty() const { return triangles.empty(); }
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, unsigned char area);
};

struct TileCacheParts;

// A built mesh: the Detour mesh and the tile cache that rebuilds its tiles.
class BuiltMesh {
public:
    BuiltMesh();
    ~BuiltMesh();
    BuiltMesh(const BuiltMesh&) = delete;
    BuiltMesh& operator=(const BuiltMesh&) = delete;

    dtNavMesh& mesh() const;
    dtTileCache& tileCache() const;
    // Rebuilds the tiles that obstacle changes touched; true once none is left to rebuild.
    bool UpdateTiles();

private:
    friend std::unique_ptr<BuiltMesh> Build(const BuildGeometry&, const BuildSettings&);
    std::unique_ptr<TileCacheParts> m_parts;
};

// The mesh of `geometry`, or nullptr when nothing in it is walkable. Throws engine::Error naming the
// setting when the settings cannot make a mesh.
std::unique_ptr<BuiltMesh> Build(const BuildGeometry& geometry, const BuildSettings& settings);

}  // namespace engine::navigation
