#pragma once
// The navigation world of one engine run, over Detour: the mesh built from the scene's navigation sources
// (kept in a tile cache so that obstacles re-carve only the tiles they touch), one crowd in which every
// navigation agent moves with local avoidance, and the queries of the mesh.
//
// Each frame, in the Navigation phase: the mesh is (re)built when sources came or went -> obstacles that
// appeared, moved or went re-carve their tiles, and agents whose corridors crossed a re-carved tile, or that
// had only a partial path, plan again -> the crowd advances by the scaled frame time (nothing moves while
// the time scale is 0) -> agents write their positions to their objects and turn toward where they go.
//
// A run that never uses navigation never makes this world; a scene without walkable sources has no mesh
// and its agents are off the mesh.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/loop/FramePhases.h"
#include "engine/navigation/NavMeshBuild.h"

class dtCrowd;
class dtNavMeshQuery;
class dtQueryFilter;
struct dtCrowdAgentParams;

namespace engine {

class Engine;
class NavigationSource;
class NavigationSettings;
class NavMeshAgent;
class NavMeshObstacle;
class NavigationDebugDraw;

inline constexpr int kAllAreas = -1;

struct NavMeshHit {
    bool hit = false;          // the line left the mesh (or met a wall) before its end
    glm::vec3 position{0.0f};  // where it stopped: the hit point, or the line's end
    glm::vec3 normal{0.0f};    // of the edge that stopped it; zero without a hit
    float distance = 0;        // from the start to `position`
};

class NavigationWorld {
public:
    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // The current engine's world, made on first use.
    static NavigationWorld& Current();

    // Whether the scene's sources made a mesh (building it now when they changed).
    bool hasMesh();
    // Times the mesh was built or had tiles re-carved: lets drawings notice a changed mesh.
    std::uint64_t meshVersion() const { return m_meshVersion; }

    // The line from `start` to `end` over the mesh surface, on areas of `areaMask`. A start off the mesh is
    // a hit at the start.
    NavMeshHit Raycast(const glm::vec3& start, const glm::vec3& end, int areaMask = kAllAreas);
    // The point of the mesh nearest to `point` within `maxDistance` [Limit: > 0], or nothing.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance,
                                            int areaMask = kAllAreas);
    // A random point of the mesh within `radius` of `center` (drawn from the engine's random source),
    // reachable from it; nothing when `center` is off the mesh.
    std::optional<glm::vec3> RandomPointInRadius(const glm::vec3& center, float radius,
                                                 int areaMask = kAllAreas);

    // The navigation phase: see the top of this file. `deltaTime` is scaled game time.
    void Update(float deltaTime);

    // Drawing of the mesh, the obstacles and the corridors: on when the scene's settings ask for it or
    // when forced (the screenshot command's flag).
    void ForceDebugDraw(bool on) { m_forceDebugDraw = on; }
    bool debugDrawOn() const;

    // Internal to the navigation components.
    void Add(NavigationSource& source);
    void Remove(NavigationSource& source);
    void Add(NavigationSettings& settings);
    void Remove(NavigationSettings& settings);
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    void Add(NavMeshObstacle& obstacle);
    void Remove(NavMeshObstacle& obstacle);
    bool SetDestination(NavMeshAgent& agent, const glm::vec3& target);
    bool Warp(NavMeshAgent& agent, const glm::vec3& position);
    void ResetPath(NavMeshAgent& agent);
    void ApplyStop(NavMeshAgent& agent);
    float RemainingDistance(const NavMeshAgent& agent);
    dtCrowd* crowd() const { return m_crowd; }
    const dtNavMeshQuery* query() const { return m_query; }
    const navigation::BuiltMesh* builtMesh() const { return m_built.get(); }
    const std::vector<NavMeshAgent*>& agents() const { return m_agents; }
    const std::vector<NavMeshObstacle*>& obstacles() const { return m_obstacles; }

private:
    void EnsureBuilt();
    void BuildMesh();
    void DropMesh();
    void MakeCrowd(int capacity);
    void JoinCrowd(NavMeshAgent& agent);
    void LeaveCrowd(NavMeshAgent& agent);
    void RequestMove(NavMeshAgent& agent);
    void ApplyParams(NavMeshAgent& agent);
    void TakeParams(NavMeshAgent& agent, dtCrowdAgentParams& params);
    int FilterFor(int areaMask);
    const dtQueryFilter& QueryFilter(int areaMask);
    bool SyncObstacles();
    void PlaceObstacle(NavMeshObstacle& obstacle);
    void UnplaceObstacle(NavMeshObstacle& obstacle);
    void ReplanCrossing();
    void FollowAgents(float deltaTime);
    float ArrivalDistance(const NavMeshAgent& agent) const;
    template <typename T>
    static void RemoveFromList(std::vector<T*>& list, int index) {
        list[static_cast<std::size_t>(index)] = list.back();
        list[static_cast<std::size_t>(index)]->m_listIndex = index;
        list.pop_back();
    }

    Engine& m_engine;
    FrameHookHandle m_hook;
    std::vector<NavigationSource*> m_sources;
    std::vector<NavigationSettings*> m_settings;
    std::vector<NavMeshAgent*> m_agents;
    std::vector<NavMeshObstacle*> m_obstacles;
    std::vector<std::uint32_t> m_pendingRemovals;  // obstacle refs the tile cache had no room to remove
    bool m_sourcesChanged = false;
    bool m_tilesDirty = false;  // obstacle changes the tile cache has still to carve

    std::unique_ptr<navigation::BuiltMesh> m_built;
    dtNavMeshQuery* m_query = nullptr;
    dtCrowd* m_crowd = nullptr;
    int m_crowdCapacity = 0;
    std::vector<int> m_filterMasks;  // area mask of each crowd filter slot
    std::unique_ptr<dtQueryFilter> m_scratchFilter;
    std::uint64_t m_meshVersion = 0;
    bool m_forceDebugDraw = false;
    std::unique_ptr<NavigationDebugDraw> m_debugDraw;
};

}  // namespace engine
