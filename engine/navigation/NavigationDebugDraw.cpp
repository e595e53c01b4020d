/*
 * Turns the navigation world's state into pooled scene shapes. Draw makes the root and its three
 * layers when needed, then refills each layer between Begin and End: Next hands out shapes in
 * order, and End hides those not taken. Mesh strips are refilled only when the mesh version
 * changes, while obstacles and corridors are refilled on every call.
 */
#include "engine/navigation/NavigationDebugDraw.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/loop/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr float kLift = 0.06f;  // above the mesh, so the strips are not hidden in the ground
constexpr float kStripWidth = 0.06f;
constexpr float kCorridorWidth = 0.12f;
// Longer paths are drawn only up to this many corners.
constexpr int kMaxCorners = 32;
constexpr Color kOuterEdge{0.05f, 0.25f, 0.55f, 1.0f};
constexpr Color kInnerEdge{0.35f, 0.7f, 0.95f, 1.0f};
constexpr Color kObstacle{0.85f, 0.15f, 0.1f, 1.0f};
constexpr Color kCorridor{0.95f, 0.85f, 0.1f, 1.0f};

glm::vec3 Vec(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

// The shapes belong to the scene, so they are destroyed explicitly, and only while an engine still
// exists to do it.
NavigationDebugDraw::~NavigationDebugDraw() {
    if (m_root && Engine::TryCurrent()) Destroy(*m_root);
}

// Rewinds the layer without touching its shapes; those not taken again stay visible until End, so
// the two calls must be paired.
void NavigationDebugDraw::Begin(Layer& layer) {
    layer.used = 0;
}

// With 10 pooled shapes and 7 used, shapes 7 to 9 are hidden but kept for a later, fuller drawing.
void NavigationDebugDraw::End(Layer& layer) {
    for (std::size_t i = layer.used; i < layer.shapes.size(); ++i)
        if (layer.shapes[i]) layer.shapes[i]->SetActive(false);
}

// Grows the pool by one shape only when all of them are taken, so a layer holds as many as its
// fullest drawing needed.
SceneObject& NavigationDebugDraw::Next(Layer& layer, int shape, const Color& color) {
    if (layer.used == layer.shapes.size()) {
        SceneObject& made = layer.parent->CreateChild("Shape");
        made.AddComponent<ShapeRenderer>();
        layer.shapes.emplace_back(&made);
    }
    SceneObject& object = *layer.shapes[layer.used++];
    // End may have hidden this shape in an earlier drawing. Kind and colour are set anew too,
    // since the same slot can be a box once and a cylinder the next time.
    object.SetActive(true);
    auto* renderer = object.GetComponent<ShapeRenderer>();
    renderer->shape = static_cast<Shape>(shape);
    renderer->color = color;
    return object;
}

// Stretches a unit box along its Z axis: from (0, 0, 0) to (4, 0, 0) in the mesh layer it sits at
// (2, 0.06, 0) with scale (0.06, 0.015, 4).
void NavigationDebugDraw::AddStrip(Layer& layer, const glm::vec3& from, const glm::vec3& to,
                                   const Color& color) {
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    // Also guards the division by length below.
    if (length < 1e-4f) return;
    // The layer is recognised by its address, so callers must pass the member itself and not a
    // copy.
    const float width = &layer == &m_corridors ? kCorridorWidth : kStripWidth;
    SceneObject& strip = Next(layer, static_cast<int>(Shape::Box), color);
    Transform& t = strip.transform();
    t.SetPosition((from + to) * 0.5f + glm::vec3(0, kLift, 0));
    const glm::vec3 direction = along / length;
    // A nearly vertical strip would be parallel to the usual up vector and leave the rotation
    // undefined, so X stands in.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    // quatLookAt points local -Z along its argument; negating the direction lays +Z along the
    // strip.
    t.SetRotation(glm::quatLookAt(-direction, up));
    t.SetLocalScale({width, width * 0.25f, length});
}

// A change of scene, or a lost root, starts over with empty layers, because pooled shapes hang
// under the old root.
void NavigationDebugDraw::Draw(NavigationWorld& world, Scene& scene) {
    if (!m_root || m_root->scene() != &scene) {
        if (m_root) Destroy(*m_root);
        SceneObject& root = scene.CreateObject("NavigationDebug");
        m_root = &root;
        m_mesh = {&root.CreateChild("Mesh"), {}, 0};
        m_obstacles = {&root.CreateChild("Obstacles"), {}, 0};
        m_corridors = {&root.CreateChild("Corridors"), {}, 0};
        // No shapes exist under the new root yet, so the version is reset to force the mesh to be
        // drawn.
        m_drawnVersion = ~std::uint64_t{0};
    }
    if (m_drawnVersion != world.meshVersion()) {
        DrawMesh(world);
        m_drawnVersion = world.meshVersion();
    }
    DrawObstacles(world);
    DrawCorridors(world);
}

// Without a built mesh nothing is taken between Begin and End, which hides the strips of the
// previous mesh.
void NavigationDebugDraw::DrawMesh(const NavigationWorld& world) {
    Begin(m_mesh);
    if (const navigation::BuiltMesh* built = world.builtMesh()) {
        const dtNavMesh& mesh = built->mesh();
        for (int i = 0; i < mesh.getMaxTiles(); ++i) {
            const dtMeshTile* tile = mesh.getTile(i);
            // Tile slots are a fixed array; one without a header holds no tile.
            if (!tile || !tile->header) continue;
            for (int p = 0; p < tile->header->polyCount; ++p) {
                const dtPoly& poly = tile->polys[p];
                if (poly.getType() != DT_POLYTYPE_GROUND) continue;
                for (int e = 0; e < poly.vertCount; ++e) {
                    // Detour stores 0 for a border, the neighbour's index + 1 within the tile, or
                    // DT_EXT_LINK for an edge on the tile's side. Tile seams therefore get the
                    // outer colour even where the ground continues.
                    const unsigned short neighbour = poly.neis[e];
                    // Shared edges once, from the lower-numbered polygon of the pair.
                    const bool inner = neighbour != 0 && !(neighbour & DT_EXT_LINK);
                    // For polygons 2 and 5, polygon 5 stores 3 and skips the edge as 2 < 5;
                    // polygon 2 stores 6 and draws it.
                    if (inner && neighbour - 1 < p) continue;
                    const glm::vec3 a = Vec(&tile->verts[poly.verts[e] * 3]);
                    const glm::vec3 b = Vec(&tile->verts[poly.verts[(e + 1) % poly.vertCount] * 3]);
                    AddStrip(m_mesh, a, b, inner ? kInnerEdge : kOuterEdge);
                }
            }
        }
    }
    End(m_mesh);
}

void NavigationDebugDraw::DrawObstacles(const NavigationWorld& world) {
    Begin(m_obstacles);
    for (const NavMeshObstacle* obstacle : world.obstacles()) {
        if (!obstacle->carving()) continue;
        // Computed from the present transform, not the carved placement, so the shape follows the
        // object even before the mesh does.
        const NavMeshObstacle::Placement placement = obstacle->WorldPlacement();
        const bool box = obstacle->shape == NavMeshObstacleShape::Box;
        SceneObject& shape =
            Next(m_obstacles, static_cast<int>(box ? Shape::Box : Shape::Cylinder), kObstacle);
        Transform& t = shape.transform();
        t.SetPosition(placement.center);
        // Turns +Z towards +X for a positive yaw, matching how WorldPlacement measures it.
        t.SetRotation(glm::angleAxis(placement.yaw, glm::vec3(0, 1, 0)));
        // A cylinder shape is 2 high and 1 across.
        t.SetLocalScale(box ? placement.halfExtents * 2.0f
                            : glm::vec3(placement.halfExtents.x * 2.0f, placement.halfExtents.y,
                                        placement.halfExtents.z * 2.0f));
    }
    End(m_obstacles);
}

void NavigationDebugDraw::DrawCorridors(NavigationWorld& world) {
    Begin(m_corridors);
    dtCrowd* crowd = world.crowd();
    const dtNavMeshQuery* query = world.query();
    for (const NavMeshAgent* agent : world.agents()) {
        if (!crowd || !query || !agent->hasPath() || agent->pathPending()) continue;
        const dtCrowdAgent* a = crowd->getAgent(agent->m_crowdIndex);
        // The corridor leads to the agent's target only once the crowd has settled the request.
        if (a->corridor.getPathCount() <= 0 || a->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
        float corners[kMaxCorners * 3];
        int count = 0;
        // Pulls the polygon corridor into straight legs from the agent's position to the target; n
        // corners give n - 1 strips.
        query->findStraightPath(a->npos, a->corridor.getTarget(), a->corridor.getPath(),
                                a->corridor.getPathCount(), corners, nullptr, nullptr, &count, kMaxCorners);
        for (int i = 1; i < count; ++i)
            AddStrip(m_corridors, Vec(corners + (i - 1) * 3), Vec(corners + i * 3), kCorridor);
    }
    End(m_corridors);
}

}  // namespace engine
