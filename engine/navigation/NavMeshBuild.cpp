/*
 * Turns loose triangles into a tiled Detour navigation mesh whose tiles can be rebuilt singly.
 * Build checks the settings, sizes the tile grid from the geometry's bounds, and makes an empty
 * tile cache and mesh on the same origin. TileBuilder rasterises the geometry for each tile into
 * height layers stored in the cache, and the cache turns these into mesh tiles, calling back
 * PlainCompressor and AreaFlags. TileCacheParts owns the result behind BuiltMesh, whose
 * UpdateTiles lets the cache redo changed tiles later.
 */
#include "engine/navigation/NavMeshBuild.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>

#include "engine/base/Errors.h"

namespace engine::navigation {

namespace {

// The cache's tile count and the mesh's tile bits are both sized with this, and AddTileLayers
// stops at it, so no tile can ask for more slots than were reserved.
constexpr int kLayersPerTile = 4;
constexpr float kEdgeMaxError = 1.3f;

// Tiles are kept uncompressed: the meshes are small and rebuilding a tile should cost no inflation.
struct PlainCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Polygons keep their area and get the flag bit of their kind; carved polygons get no flag at all.
struct AreaFlags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            const int area = polyAreas[i];
            // Area 3 gets AreaFlag(2); 0 and anything above kMaxAreaKinds get no flag, and a query
            // filter that asks for a flag passes over them.
            polyFlags[i] = area >= 1 && area <= kMaxAreaKinds ? AreaFlag(area - 1) : 0;
        }
    }
};

void Check(bool ok, const char* setting, const char* limit) {
    if (!ok) throw Error(std::string("navigation build setting ") + setting + " must be " + limit);
}

// Runs before any arithmetic in Build: cellSize, cellHeight and tileSize are divisors later on,
// and zero must not get that far.
void CheckSettings(const BuildSettings& s) {
    Check(s.cellSize > 0, "cellSize", "> 0");
    Check(s.cellHeight > 0, "cellHeight", "> 0");
    Check(s.agentRadius >= 0, "agentRadius", ">= 0");
    Check(s.agentHeight > 0, "agentHeight", "> 0");
    Check(s.agentMaxClimb >= 0, "agentMaxClimb", ">= 0");
    Check(s.agentMaxSlope >= 0 && s.agentMaxSlope <= 90, "agentMaxSlope", "from 0 to 90");
    Check(s.tileSize >= 8 && s.tileSize <= 256, "tileSize", "from 8 to 256");
    Check(s.maxObstacles > 0, "maxObstacles", "> 0");
}

// The smallest power of two not below v, and 1 for a v of 1 or less: 24 gives 32.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v)
        ++r;
    return r;
}

// Frees a Recast object at scope exit, which lets AddTileLayers throw at any stage without leaking
// what it has allocated so far.
template <typename T, void (*Free)(T*)>
struct Freed {
    T* p;
    ~Freed() { Free(p); }
};

}  // namespace

// Corners are not shared: each call adds three vertices, and the second triangle gets indices 3,
// 4, 5. One area per triangle keeps areas in step with triangles, as the slope test and
// rasterising need. Corner order decides which side is up; a reversed floor triangle faces down
// and ends up blocked.
void BuildGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                unsigned char area) {
    const int base = static_cast<int>(vertices.size() / 3);
    for (const glm::vec3& v : {a, b, c}) {
        vertices.push_back(v.x);
        vertices.push_back(v.y);
        vertices.push_back(v.z);
    }
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

// The cache keeps pointers to the first three members, so they must stay in place and outlive it;
// the destructor body frees cache and mesh before the members go. Both free calls accept null,
// which covers a Build that threw halfway.
struct TileCacheParts {
    PlainCompressor compressor;
    AreaFlags meshProcess;
    dtTileCacheAlloc allocator;
    dtNavMesh* mesh = nullptr;
    dtTileCache* tileCache = nullptr;
    ~TileCacheParts() {
        dtFreeTileCache(tileCache);
        dtFreeNavMesh(mesh);
    }
};

BuiltMesh::BuiltMesh() : m_parts(std::make_unique<TileCacheParts>()) {}
BuiltMesh::~BuiltMesh() = default;

dtNavMesh& BuiltMesh::mesh() const {
    return *m_parts->mesh;
}
dtTileCache& BuiltMesh::tileCache() const {
    return *m_parts->tileCache;
}

// One call rebuilds at most one tile. Repeat it until it returns true for the mesh to reflect
// every pending obstacle change.
bool BuiltMesh::UpdateTiles() {
    bool upToDate = false;
    m_parts->tileCache->update(0, m_parts->mesh, &upToDate);
    return upToDate;
}

namespace {

struct TileBuilder {
    // Held by reference, so geometry and settings must outlive the builder; areas is a copy, and
    // the slope test leaves the caller's areas as they were.
    const BuildGeometry& geometry;
    const BuildSettings& settings;
    rcConfig config{};
    std::vector<unsigned char> areas;  // after the slope test
    rcContext context{false};

    TileBuilder(const BuildGeometry& g, const BuildSettings& s, const float* bmin, const float* bmax)
        : geometry(g), settings(s), areas(g.areas) {
        config.cs = s.cellSize;
        config.ch = s.cellHeight;
        config.walkableSlopeAngle = s.agentMaxSlope;
        // World units become whole cells, rounded to the cautious side: at a cell height of 0.2,
        // an agent height of 1.9 needs 10 cells while a climb of 0.5 allows only 2.
        config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
        config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
        config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
        config.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
        config.maxSimplificationError = kEdgeMaxError;
        config.minRegionArea = 8 * 8;
        config.mergeRegionArea = 20 * 20;
        config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        config.tileSize = s.tileSize;
        // The border brings in neighbouring geometry, so that erosion near a tile's edge sees
        // walls just beyond it. At cellSize 0.25 a radius of 0.5 is 2 cells and the border 5,
        // which makes a 48-cell tile 58 cells wide.
        config.borderSize = config.walkableRadius + 3;
        config.width = config.tileSize + config.borderSize * 2;
        config.height = config.tileSize + config.borderSize * 2;
        config.detailSampleDist = s.cellSize * 6;
        config.detailSampleMaxError = s.cellHeight;
        rcVcopy(config.bmin, bmin);
        rcVcopy(config.bmax, bmax);

        // Ground steeper than the agents climb is not walkable, whatever its source says.
        const float minUp = std::cos(glm::radians(s.agentMaxSlope));
        for (std::size_t t = 0; t < areas.size(); ++t) {
            if (areas[t] == kBlockedArea) continue;
            const auto corner = [&](int k) {
                const int v = g.triangles[t * 3 + k] * 3;
                return glm::vec3(g.vertices[v], g.vertices[v + 1], g.vertices[v + 2]);
            };
            const glm::vec3 n = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
            const float length = glm::length(n);
            // n.y / length is the cosine of the slope. At a limit of 45 degrees minUp is about
            // 0.707, so a 60 degree face (0.5) is blocked, as is a floor seen from below, whose
            // value is negative. Testing the length first keeps degenerate triangles out of the
            // division.
            if (length <= 0 || n.y / length < minUp) areas[t] = kBlockedArea;
        }
    }

    // Rasterises the tile's column of the geometry into layers and hands them to the tile cache.
    void AddTileLayers(int tx, int ty, dtTileCache& cache, dtTileCacheCompressor& compressor) {
        rcConfig tile = config;
        const float tileWidth = static_cast<float>(config.tileSize) * config.cs;
        const float border = static_cast<float>(config.borderSize) * config.cs;
        // With 48 cells of 0.25 and a border of 5, tile 1 spans 10.75 to 25.25 from the origin:
        // 14.5 units, the 58 cells of config.width. Height keeps the bounds of the whole scene.
        tile.bmin[0] = config.bmin[0] + static_cast<float>(tx) * tileWidth - border;
        tile.bmin[2] = config.bmin[2] + static_cast<float>(ty) * tileWidth - border;
        tile.bmax[0] = config.bmin[0] + static_cast<float>(tx + 1) * tileWidth + border;
        tile.bmax[2] = config.bmin[2] + static_cast<float>(ty + 1) * tileWidth + border;

        Freed<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
        if (!solid.p || !rcCreateHeightfield(&context, *solid.p, tile.width, tile.height, tile.bmin,
                                             tile.bmax, tile.cs, tile.ch))
            throw Error("navigation mesh: out of memory for a tile's height field");
        const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
        const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
        if (!rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, geometry.triangles.data(),
                                  areas.data(), triangleCount, *solid.p, tile.walkableClimb))
            throw Error("navigation mesh: the geometry could not be rasterised");
        // This filter can make spans walkable again, so it has to run before the ledge filter or
        // it would undo part of that one's work.
        rcFilterLowHangingWalkableObstacles(&context, tile.walkableClimb, *solid.p);
        rcFilterLedgeSpans(&context, tile.walkableHeight, tile.walkableClimb, *solid.p);
        rcFilterWalkableLowHeightSpans(&context, tile.walkableHeight, *solid.p);

        Freed<rcCompactHeightfield, rcFreeCompactHeightfield> compact{rcAllocCompactHeightfield()};
        if (!compact.p || !rcBuildCompactHeightfield(&context, tile.walkableHeight, tile.walkableClimb,
                                                     *solid.p, *compact.p))
            throw Error("navigation mesh: out of memory for a compact height field");
        // Pulls walkable ground back from walls and drops by the agent's radius; paths can then
        // treat the agent as a point.
        if (!rcErodeWalkableArea(&context, tile.walkableRadius, *compact.p))
            throw Error("navigation mesh: walkable areas could not be eroded");
        Freed<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet> layers{rcAllocHeightfieldLayerSet()};
        if (!layers.p ||
            !rcBuildHeightfieldLayers(&context, *compact.p, tile.borderSize, tile.walkableHeight, *layers.p))
            throw Error("navigation mesh: the tile's layers could not be built");

        // Floors above one another land in separate layers; a tile without walkable ground has
        // none and adds nothing.
        for (int i = 0; i < std::min(layers.p->nlayers, kLayersPerTile); ++i) {
            const rcHeightfieldLayer& layer = layers.p->layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            header.ty = ty;
            header.tlayer = i;
            dtVcopy(header.bmin, layer.bmin);
            dtVcopy(header.bmax, layer.bmax);
            header.width = static_cast<unsigned char>(layer.width);
            header.height = static_cast<unsigned char>(layer.height);
            header.minx = static_cast<unsigned char>(layer.minx);
            header.maxx = static_cast<unsigned char>(layer.maxx);
            header.miny = static_cast<unsigned char>(layer.miny);
            header.maxy = static_cast<unsigned char>(layer.maxy);
            header.hmin = static_cast<unsigned short>(layer.hmin);
            header.hmax = static_cast<unsigned short>(layer.hmax);
            unsigned char* data = nullptr;
            int dataSize = 0;
            if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                     layer.cons, &data, &dataSize)))
                throw Error("navigation mesh: a tile layer could not be stored");
            // With DT_COMPRESSEDTILE_FREE_DATA the cache owns data once addTile succeeds; after a
            // failure it still belongs to this function, hence the dtFree before the throw.
            if (dtStatusFailed(cache.addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                dtFree(data);
                throw Error("navigation mesh: the tile cache is full");
            }
        }
    }
};

}  // namespace

std::unique_ptr<BuiltMesh> Build(const BuildGeometry& geometry, const BuildSettings& settings) {
    CheckSettings(settings);
    // Looks at the areas as given, before the slope test: a scene of nothing but steep ground
    // still returns a BuiltMesh, just one without walkable polygons.
    if (geometry.empty() || std::none_of(geometry.areas.begin(), geometry.areas.end(),
                                         [](unsigned char a) { return a != kBlockedArea; }))
        return nullptr;

    float bmin[3], bmax[3];
    rcCalcBounds(geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3), bmin, bmax);
    int gridWidth = 0, gridHeight = 0;
    rcCalcGridSize(bmin, bmax, settings.cellSize, &gridWidth, &gridHeight);
    // Rounded up to cover a partial tile at the far edge: 100 cells at tileSize 48 need 3 tiles.
    const int tilesX = (gridWidth + settings.tileSize - 1) / settings.tileSize;
    const int tilesY = (gridHeight + settings.tileSize - 1) / settings.tileSize;
    // A 3 by 2 grid has 24 layer slots, rounded up to 32, which takes 5 bits. The check below
    // refuses more than 16384 slots; exactly that many still pass.
    const int tileBits = std::min(Log2(NextPowerOfTwo(tilesX * tilesY * kLayersPerTile)), 14);
    if (tileBits >= 14 && tilesX * tilesY * kLayersPerTile > (1 << 14))
        throw Error("navigation build setting tileSize is too small for the scene: too many tiles");

    auto built = std::unique_ptr<BuiltMesh>(new BuiltMesh());
    TileCacheParts& parts = *built->m_parts;

    dtTileCacheParams cacheParams{};
    rcVcopy(cacheParams.orig, bmin);
    cacheParams.cs = settings.cellSize;
    cacheParams.ch = settings.cellHeight;
    cacheParams.width = settings.tileSize;
    cacheParams.height = settings.tileSize;
    // The cache takes these three in world units, unlike rcConfig, which wants whole cells.
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.agentMaxClimb;
    cacheParams.maxSimplificationError = kEdgeMaxError;
    cacheParams.maxTiles = tilesX * tilesY * kLayersPerTile;
    cacheParams.maxObstacles = settings.maxObstacles;
    parts.tileCache = dtAllocTileCache();
    if (!parts.tileCache || dtStatusFailed(parts.tileCache->init(&cacheParams, &parts.allocator,
                                                                 &parts.compressor, &parts.meshProcess)))
        throw Error("navigation mesh: the tile cache could not be made");

    dtNavMeshParams meshParams{};
    // The same origin and tile size as the cache, so that tile (tx, ty) means the same square in
    // both.
    rcVcopy(meshParams.orig, bmin);
    meshParams.tileWidth = static_cast<float>(settings.tileSize) * settings.cellSize;
    meshParams.tileHeight = meshParams.tileWidth;
    meshParams.maxTiles = 1 << tileBits;
    // Tile and polygon numbers share 22 bits of Detour's 32-bit reference, leaving the 10 salt
    // bits that init insists on. With 5 tile bits a tile may hold 131072 polygons; with 14, only
    // 256.
    meshParams.maxPolys = 1 << (22 - tileBits);
    parts.mesh = dtAllocNavMesh();
    if (!parts.mesh || dtStatusFailed(parts.mesh->init(&meshParams)))
        throw Error("navigation mesh: the mesh could not be made");

    TileBuilder builder(geometry, settings, bmin, bmax);
    for (int ty = 0; ty < tilesY; ++ty)
        for (int tx = 0; tx < tilesX; ++tx)
            builder.AddTileLayers(tx, ty, *parts.tileCache, parts.compressor);
    // buildNavMeshTilesAt reads the layers back from the cache, so a tile's layers must have been
    // added before its turn comes here.
    for (int ty = 0; ty < tilesY; ++ty)
        for (int tx = 0; tx < tilesX; ++tx)
            if (dtStatusFailed(parts.tileCache->buildNavMeshTilesAt(tx, ty, parts.mesh)))
                throw Error("navigation mesh: a tile could not be built");
    return built;
}

}  // namespace engine::navigation
