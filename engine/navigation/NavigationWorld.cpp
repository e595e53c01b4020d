/*
 * Owns one Detour mesh, query and crowd, and ties components to them through indices and refs
 * stored on the components. Adding or removing sources and settings only raises m_sourcesChanged;
 * EnsureBuilt, reached from Update, the mesh queries and the destination calls, then rebuilds
 * everything and puts the agents back. Update pushes changed settings and outside moves into the
 * crowd, advances it, and FollowAgents copies the result out. An m_crowdIndex of -1 means no crowd
 * slot and an m_ref of 0 means not in the tile cache; a rebuild invalidates both kinds of handle.
 */
#include "engine/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/loop/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationDebugDraw.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/navigation/NavigationSource.h"
#include "engine/navigation/SourceGeometry.h"

namespace engine {

namespace {

constexpr int kFirstCrowdCapacity = 64;
constexpr int kQueryNodes = 4096;
constexpr int kMaxTileUpdatesPerFrame = 256;
constexpr int kMaxStraightPath = 256;
// Lower bound for the arrival distance, so that an agent with a stoppingDistance of 0 can still
// arrive.
constexpr float kArrivalSlack = 0.05f;
// A transform further than this from the last written position counts as moved from outside.
constexpr float kWarpThreshold = 1e-3f;
// Below this horizontal speed an agent keeps its facing, since the direction of a tiny velocity is
// mostly noise.
constexpr float kTurnMinSpeed = 0.1f;

const float* Ptr(const glm::vec3& v) {
    // Relies on x, y and z lying next to each other; the pointer is good only while the vector
    // lives.
    return &v.x;
}
glm::vec3 Vec(const float* p) {
    return {p[0], p[1], p[2]};
}

template <typename T>
bool AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) != list.end()) return false;
    list.push_back(&item);
    return true;
}

template <typename T>
bool RemoveOnce(std::vector<T*>& list, T& item) {
    const auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) return false;
    // Erasing keeps the order of the rest, which matters for m_settings, where the front entry is
    // the one in force.
    list.erase(it);
    return true;
}

// Clears the actual, the desired and the avoidance-adjusted velocity together, so that no leftover
// value carries the agent on.
void ZeroVelocities(dtCrowdAgent& agent) {
    dtVset(agent.vel, 0, 0, 0);
    dtVset(agent.dvel, 0, 0, 0);
    dtVset(agent.nvel, 0, 0, 0);
}

}  // namespace

NavigationWorld::NavigationWorld(Engine& engine)
    : m_engine(engine), m_scratchFilter(std::make_unique<dtQueryFilter>()) {
    m_hook = engine.AddFrameHook(FramePhase::Navigation, [this] { Update(m_engine.time().deltaTime()); });
}

NavigationWorld::~NavigationWorld() {
    // Components outlive the world only when the engine ends without unloading them.
    for (NavMeshAgent* agent : m_agents) {
        agent->m_world = nullptr;
        agent->m_crowdIndex = -1;
        agent->m_listIndex = -1;
    }
    // Refs are only forgotten here, not removed one by one, because DropMesh releases the whole
    // tile cache.
    for (NavMeshObstacle* obstacle : m_obstacles) {
        obstacle->m_listIndex = -1;
        obstacle->m_ref = 0;
    }
    DropMesh();
}

NavigationWorld& NavigationWorld::Current() {
    return Engine::Current().subsystem<NavigationWorld>();
}

bool NavigationWorld::debugDrawOn() const {
    // Only the first registered settings component counts; later ones wait until it is removed.
    return m_forceDebugDraw || (!m_settings.empty() && m_settings.front()->debugDraw);
}

// ---- membership ---------------------------------------------------------------------------------------

void NavigationWorld::Add(NavigationSource& source) {
    // The |= keeps a change that is already pending, and a source added twice does not cause a
    // rebuild.
    m_sourcesChanged |= AddOnce(m_sources, source);
}

void NavigationWorld::Remove(NavigationSource& source) {
    m_sourcesChanged |= RemoveOnce(m_sources, source);
}

void NavigationWorld::Add(NavigationSettings& settings) {
    m_sourcesChanged |= AddOnce(m_settings, settings);
}

void NavigationWorld::Remove(NavigationSettings& settings) {
    m_sourcesChanged |= RemoveOnce(m_settings, settings);
}

void NavigationWorld::Add(NavMeshAgent& agent) {
    if (agent.m_world == this) return;
    agent.m_world = this;
    // The index is the agent's place in m_agents, which lets RemoveFromList take it out without a
    // search.
    agent.m_listIndex = static_cast<int>(m_agents.size());
    m_agents.push_back(&agent);
    agent.m_written = agent.transform().position();
    // The agent is already listed, so a rebuild here joins it along with the others; JoinCrowd
    // then sees its index and returns at once.
    EnsureBuilt();
    JoinCrowd(agent);
}

void NavigationWorld::Remove(NavMeshAgent& agent) {
    if (agent.m_world != this) return;
    LeaveCrowd(agent);
    RemoveFromList(m_agents, agent.m_listIndex);
    // Has to follow RemoveFromList, which writes the index back when the agent is itself the last
    // entry.
    agent.m_listIndex = -1;
    agent.m_world = nullptr;
}

void NavigationWorld::Add(NavMeshObstacle& obstacle) {
    if (obstacle.m_listIndex >= 0) return;
    obstacle.m_listIndex = static_cast<int>(m_obstacles.size());
    // Nothing is carved yet: SyncObstacles places listed obstacles whose m_ref is 0 in the next
    // Update that has a mesh.
    m_obstacles.push_back(&obstacle);
}

void NavigationWorld::Remove(NavMeshObstacle& obstacle) {
    if (obstacle.m_listIndex < 0) return;
    // Comes first, while the obstacle still holds the ref that the tile cache needs for the
    // removal.
    UnplaceObstacle(obstacle);
    RemoveFromList(m_obstacles, obstacle.m_listIndex);
    obstacle.m_listIndex = -1;
}

// ---- the mesh -----------------------------------------------------------------------------------------

bool NavigationWorld::hasMesh() {
    EnsureBuilt();
    return m_built != nullptr;
}

void NavigationWorld::EnsureBuilt() {
    if (!m_sourcesChanged) return;
    // Cleared before the build, so a failed build is not repeated each frame but waits for the
    // next change of sources or settings.
    m_sourcesChanged = false;
    BuildMesh();
}

void NavigationWorld::BuildMesh() {
    // Agents give up their slots while the old crowd still exists. Their destinations stay on the
    // components, which lets JoinCrowd resume them in the new crowd.
    for (NavMeshAgent* agent : m_agents)
        LeaveCrowd(*agent);
    for (NavMeshObstacle* obstacle : m_obstacles)
        obstacle->m_ref = 0;  // the old tile cache goes with its obstacles
    // These refs belong to the old tile cache and mean nothing to the next one.
    m_pendingRemovals.clear();
    m_tilesDirty = false;
    DropMesh();

    const navigation::BuildGeometry geometry = navigation::CollectGeometry(m_sources);
    const navigation::BuildSettings settings =
        m_settings.empty() ? navigation::BuildSettings{} : m_settings.front()->buildSettings();
    try {
        m_built = navigation::Build(geometry, settings);
    } catch (const Error& e) {
        log::Error("[NAVIGATION] the navigation mesh was not built: {}", e.what());
        m_built.reset();
    }
    // Counts failed builds too, because the old mesh is gone either way and drawings must notice.
    ++m_meshVersion;
    if (!m_built) {
        for (NavMeshAgent* agent : m_agents)
            JoinCrowd(*agent);  // off the mesh: they stay where they are
        return;
    }
    m_query = dtAllocNavMeshQuery();
    if (!m_query || dtStatusFailed(m_query->init(&m_built->mesh(), kQueryNodes))) {
        log::Error("[NAVIGATION] the navigation mesh query could not be made");
        // Without a query the mesh is of no use, so it goes too and hasMesh reports false.
        DropMesh();
        return;
    }
    // A crowd that has grown keeps its size across rebuilds: after growing from 64 to 128, the
    // next one starts at 128.
    MakeCrowd(std::max(kFirstCrowdCapacity, m_crowdCapacity));
}

void NavigationWorld::DropMesh() {
    // The crowd and the query hold pointers into the mesh, so both are freed before m_built.
    // Either may be null here, which Detour's free functions accept.
    dtFreeCrowd(m_crowd);
    m_crowd = nullptr;
    dtFreeNavMeshQuery(m_query);
    m_query = nullptr;
    m_built.reset();
    // Filter slots live inside the crowd, so the masks that describe them go with it.
    m_filterMasks.clear();
}

// Replaces the crowd with one of the given capacity and joins every listed agent again. Needs
// m_built. On failure m_crowd stays null and the agents remain without slots.
void NavigationWorld::MakeCrowd(int capacity) {
    for (NavMeshAgent* agent : m_agents)
        if (agent->m_crowdIndex >= 0) LeaveCrowd(*agent);
    dtFreeCrowd(m_crowd);
    m_crowd = dtAllocCrowd();
    const float settingsRadius = m_settings.empty() ? 0.5f : m_settings.front()->agentRadius;
    // The largest agent radius the crowd is laid out for, which also sizes its polygon search box.
    // A settings radius of 0.5 gives 1.0, and 0.8 gives 1.6.
    const float maxRadius = std::max(1.0f, settingsRadius * 2.0f);
    if (!m_crowd || !m_crowd->init(capacity, maxRadius, &m_built->mesh())) {
        log::Error("[NAVIGATION] the crowd of {} agents could not be made", capacity);
        dtFreeCrowd(m_crowd);
        m_crowd = nullptr;
        return;
    }
    // Stored only on success, so later doubling starts from a capacity that worked.
    m_crowdCapacity = capacity;
    // One avoidance setting for everyone: the middle quality of the library's adaptive sampling.
    dtObstacleAvoidanceParams avoidance = *m_crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    m_crowd->setObstacleAvoidanceParams(0, &avoidance);
    m_filterMasks.clear();
    // Claims slot 0 for all areas before an agent can take it; FilterFor falls back to that slot
    // when the others are used up.
    FilterFor(kAllAreas);
    for (NavMeshAgent* agent : m_agents)
        JoinCrowd(*agent);
}

// Returns the crowd filter slot for a mask, filling a new one on first use. A slot's number is the
// position of its mask in m_filterMasks, so agents with equal masks share a slot. Slots are not
// given back until the crowd is replaced.
int NavigationWorld::FilterFor(int areaMask) {
    const auto it = std::find(m_filterMasks.begin(), m_filterMasks.end(), areaMask);
    if (it != m_filterMasks.end()) return static_cast<int>(it - m_filterMasks.begin());
    if (!m_crowd) return 0;
    if (static_cast<int>(m_filterMasks.size()) >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        log::Error("[NAVIGATION] more than {} different area masks: agents with mask {} walk every area",
                   DT_CROWD_MAX_QUERY_FILTER_TYPE, areaMask);
        return 0;
    }
    const int slot = static_cast<int>(m_filterMasks.size());
    m_filterMasks.push_back(areaMask);
    dtQueryFilter* filter = m_crowd->getEditableFilter(slot);
    // A polygon passes when it shares at least one bit with the mask. The cast keeps the low 16
    // bits, so kAllAreas (-1) becomes 0xFFFF.
    filter->setIncludeFlags(static_cast<unsigned short>(areaMask));
    filter->setExcludeFlags(0);
    const std::vector<float> noCosts;
    const std::vector<float>& costs = m_settings.empty() ? noCosts : m_settings.front()->areaCosts;
    // Kinds without an entry cost 1, and lower values are raised to 1, because Detour's search
    // estimates by plain distance and cheaper areas would break that estimate. Costs of {1, 0.5,
    // 3} become 1, 1, 3 and then 1 for the rest. They are read only when a slot is filled, so a
    // later edit waits for a new crowd.
    for (int kind = 0; kind < navigation::kMaxAreaKinds; ++kind)
        filter->setAreaCost(navigation::AreaId(kind),
                            kind < static_cast<int>(costs.size()) ? std::max(1.0f, costs[kind]) : 1.0f);
    return slot;
}

// Finds a filter for a one-off query without using up a crowd slot. An unknown mask gets the
// scratch filter, with slot 0's area costs and its own include flags. The reference may point to
// that shared scratch object, so use it before the next call.
const dtQueryFilter& NavigationWorld::QueryFilter(int areaMask) {
    if (m_crowd) {
        const auto it = std::find(m_filterMasks.begin(), m_filterMasks.end(), areaMask);
        if (it != m_filterMasks.end())
            return *m_crowd->getFilter(static_cast<int>(it - m_filterMasks.begin()));
    }
    *m_scratchFilter = m_crowd ? *m_crowd->getFilter(0) : dtQueryFilter();
    m_scratchFilter->setIncludeFlags(static_cast<unsigned short>(areaMask));
    return *m_scratchFilter;
}

// ---- agents -------------------------------------------------------------------------------------------

void NavigationWorld::JoinCrowd(NavMeshAgent& agent) {
    // The index test makes a repeated join harmless, which Add and MakeCrowd depend on.
    if (!m_crowd || agent.m_crowdIndex >= 0) return;
    dtCrowdAgentParams params{};
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.separationWeight = 2.0f;
    params.obstacleAvoidanceType = 0;
    // Must come before addAgent, which uses the filter slot set here to look for the polygon under
    // the agent.
    TakeParams(agent, params);
    const glm::vec3 position = agent.transform().position();
    int index = m_crowd->addAgent(Ptr(position), &params);
    if (index < 0) {
        // A negative index means that the crowd is full. Doubling takes 64 to 128 and calls
        // JoinCrowd again for each listed agent, so nothing is left to do here afterwards.
        MakeCrowd(m_crowdCapacity * 2);  // re-adds everyone, this agent too
        return;
    }
    agent.m_crowdIndex = index;
    const dtCrowdAgent* placed = m_crowd->getAgent(index);
    // An agent with no polygon nearby still gets a slot but in the invalid state, and its object
    // is left where it stands.
    if (placed->state != DT_CROWDAGENT_STATE_INVALID) {
        agent.m_written = Vec(placed->npos);
        agent.transform().SetPosition(agent.m_written);
        // Reads back what the transform reports, because Update compares against that value; a
        // difference between set and read would otherwise look like an outside move.
        agent.m_written = agent.transform().position();
    }
    // Picks up a journey that a rebuild or a crowd change interrupted. Arrived agents stay put.
    if (agent.m_hasDestination && !agent.m_arrived) RequestMove(agent);
}

void NavigationWorld::LeaveCrowd(NavMeshAgent& agent) {
    if (m_crowd && agent.m_crowdIndex >= 0) m_crowd->removeAgent(agent.m_crowdIndex);
    // Only the slot is given up; the destination flags are untouched.
    agent.m_crowdIndex = -1;
}

// Asks the crowd for a path to the stored destination, snapped to the nearest polygon the agent's
// filter allows. Needs a crowd and a valid m_crowdIndex. On failure m_destination keeps its value
// and m_destinationFailed is set.
void NavigationWorld::RequestMove(NavMeshAgent& agent) {
    const dtQueryFilter& filter = *m_crowd->getFilter(agent.m_filter);
    dtPolyRef target = 0;
    float nearest[3];
    const glm::vec3 destination = agent.m_destination;
    m_query->findNearestPoly(Ptr(destination), m_crowd->getQueryHalfExtents(), &filter, &target, nearest);
    agent.m_destinationFailed =
        target == 0 || !m_crowd->requestMoveTarget(agent.m_crowdIndex, target, nearest);
    if (!agent.m_destinationFailed) agent.m_destination = Vec(nearest);
}

// True means that the crowd accepted the request, not that the target can be reached, since the
// path is searched during later crowd updates. When no polygon is near the target or the request
// is refused, the earlier destination stays in force.
bool NavigationWorld::SetDestination(NavMeshAgent& agent, const glm::vec3& target) {
    EnsureBuilt();
    if (!m_crowd || agent.m_crowdIndex < 0 ||
        m_crowd->getAgent(agent.m_crowdIndex)->state == DT_CROWDAGENT_STATE_INVALID) {
        log::Warning("[NAVIGATION] {} is not on the navigation mesh: its destination is ignored",
                     agent.sceneObject().path());
        return false;
    }
    const dtQueryFilter& filter = *m_crowd->getFilter(agent.m_filter);
    dtPolyRef ref = 0;
    float nearest[3];
    m_query->findNearestPoly(Ptr(target), m_crowd->getQueryHalfExtents(), &filter, &ref, nearest);
    if (!ref) return false;
    if (!m_crowd->requestMoveTarget(agent.m_crowdIndex, ref, nearest)) return false;
    // Stores the snapped point rather than the requested one, because arrival is measured against
    // a place the agent can stand on.
    agent.m_destination = Vec(nearest);
    agent.m_hasDestination = true;
    agent.m_arrived = false;
    agent.m_destinationFailed = false;
    return true;
}

bool NavigationWorld::Warp(NavMeshAgent& agent, const glm::vec3& position) {
    EnsureBuilt();
    if (!m_crowd) return false;
    const dtQueryFilter& filter = *m_crowd->getFilter(agent.m_filter);
    dtPolyRef ref = 0;
    float nearest[3];
    m_query->findNearestPoly(Ptr(position), m_crowd->getQueryHalfExtents(), &filter, &ref, nearest);
    // Tested before anything changes, so a failed warp leaves the agent's slot, path and position
    // as they were.
    if (!ref) return false;
    // Leaving and joining again gives the agent a fresh corridor and no velocity. The flags are
    // cleared in between, or JoinCrowd would resume the old journey.
    LeaveCrowd(agent);
    agent.m_hasDestination = false;
    agent.m_arrived = false;
    agent.m_destinationFailed = false;
    // Set before JoinCrowd, which takes the starting point from the transform.
    agent.transform().SetPosition(Vec(nearest));
    JoinCrowd(agent);
    return agent.m_crowdIndex >= 0;
}

void NavigationWorld::ResetPath(NavMeshAgent& agent) {
    // Cleared even without a crowd, so that a later join does not bring the old destination back.
    agent.m_hasDestination = false;
    agent.m_arrived = false;
    agent.m_destinationFailed = false;
    if (!m_crowd || agent.m_crowdIndex < 0) return;
    m_crowd->resetMoveTarget(agent.m_crowdIndex);
}

void NavigationWorld::ApplyStop(NavMeshAgent& agent) {
    if (!m_crowd || agent.m_crowdIndex < 0) return;
    // Takes the maximum speed to 0 when stopped; clearing the velocities as well makes the halt
    // immediate instead of a braking phase. The crowd target is kept, so the agent can go on once
    // isStopped is false again.
    ApplyParams(agent);
    if (agent.isStopped) {
        ZeroVelocities(*m_crowd->getEditableAgent(agent.m_crowdIndex));
    }
}

void NavigationWorld::ApplyParams(NavMeshAgent& agent) {
    // Compares with the values last handed over, so fields edited directly on the component reach
    // the crowd while unchanged agents cost only this test.
    if (agent.m_appliedSpeed == agent.speed && agent.m_appliedAcceleration == agent.acceleration &&
        agent.m_appliedRadius == agent.radius && agent.m_appliedHeight == agent.height &&
        agent.m_appliedMask == agent.areaMask && agent.m_appliedStopped == agent.isStopped)
        return;
    // Read before TakeParams, which overwrites m_appliedMask.
    const bool newMask = agent.m_appliedMask != agent.areaMask;
    // Starts from the crowd's current parameters, so that the update flags and the separation
    // weight set in JoinCrowd survive.
    dtCrowdAgentParams params = m_crowd->getAgent(agent.m_crowdIndex)->params;
    TakeParams(agent, params);
    m_crowd->updateAgentParameters(agent.m_crowdIndex, &params);
    // The present path was searched with the old filter and may cross areas that are now excluded.
    if (newMask && agent.m_hasDestination && !agent.m_arrived) RequestMove(agent);
}

// The agent's own settings into `params`, noted as the ones the crowd has.
void NavigationWorld::TakeParams(NavMeshAgent& agent, dtCrowdAgentParams& params) {
    agent.m_filter = FilterFor(agent.areaMask);
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.isStopped ? 0.0f : agent.speed;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and
    // walls and 15 units ahead for path shortcuts.
    params.collisionQueryRange = agent.radius * 12.0f;
    params.pathOptimizationRange = agent.radius * 30.0f;
    params.queryFilterType = static_cast<unsigned char>(agent.m_filter);
    agent.m_appliedSpeed = agent.speed;
    agent.m_appliedAcceleration = agent.acceleration;
    agent.m_appliedRadius = agent.radius;
    agent.m_appliedHeight = agent.height;
    agent.m_appliedMask = agent.areaMask;
    agent.m_appliedStopped = agent.isStopped;
}

// Adds up the straight pieces between the corners of the remaining corridor: corners (0,0,0),
// (3,0,0) and (3,0,4) give 3 + 4 = 7. A result of 0 also stands for no slot, no destination or no
// path yet, so it does not prove arrival.
float NavigationWorld::RemainingDistance(const NavMeshAgent& agent) {
    if (!m_crowd || agent.m_crowdIndex < 0 || !agent.m_hasDestination) return 0;
    const dtCrowdAgent* a = m_crowd->getAgent(agent.m_crowdIndex);
    // Arrival has reset the crowd's target, so the direct distance to the stored destination is
    // used instead.
    if (agent.m_arrived) return glm::distance(Vec(a->npos), agent.m_destination);
    if (a->corridor.getPathCount() <= 0) return 0;
    float corners[kMaxStraightPath * 3];
    int count = 0;
    m_query->findStraightPath(a->npos, a->corridor.getTarget(), a->corridor.getPath(),
                              a->corridor.getPathCount(), corners, nullptr, nullptr, &count,
                              kMaxStraightPath);
    float length = 0;
    for (int i = 1; i < count; ++i)
        length += glm::distance(Vec(corners + (i - 1) * 3), Vec(corners + i * 3));
    return length;
}

float NavigationWorld::ArrivalDistance(const NavMeshAgent& agent) const {
    return std::max(agent.stoppingDistance, kArrivalSlack);
}

// ---- obstacles ----------------------------------------------------------------------------------------

void NavigationWorld::PlaceObstacle(NavMeshObstacle& obstacle) {
    const NavMeshObstacle::Placement placement = obstacle.WorldPlacement();
    dtObstacleRef ref = 0;
    dtStatus status;
    if (obstacle.shape == NavMeshObstacleShape::Box) {
        status = m_built->tileCache().addBoxObstacle(Ptr(placement.center), Ptr(placement.halfExtents),
                                                     placement.yaw, &ref);
    } else {
        // The cylinder is given by the centre of its base and its full height: a centre at y = 1
        // with a half height of 1 becomes a base at y = 0 and a height of 2.
        const glm::vec3 base = placement.center - glm::vec3(0, placement.halfExtents.y, 0);
        status = m_built->tileCache().addObstacle(Ptr(base), placement.halfExtents.x,
                                                  placement.halfExtents.y * 2.0f, &ref);
    }
    if (dtStatusFailed(status)) return;  // the cache is busy or full: tried again next frame
    m_tilesDirty = true;
    obstacle.m_ref = ref;
    // Remembered so that SyncObstacles can tell whether the obstacle has moved or changed shape
    // since it was carved.
    obstacle.m_placed = placement;
    obstacle.m_placedShape = obstacle.shape;
}

void NavigationWorld::UnplaceObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.m_ref == 0) return;
    // A refused removal is queued under its ref, because the obstacle forgets that ref below and
    // may be placed again or destroyed before the retry.
    if (m_built && dtStatusFailed(m_built->tileCache().removeObstacle(obstacle.m_ref)))
        m_pendingRemovals.push_back(obstacle.m_ref);
    m_tilesDirty = true;
    obstacle.m_ref = 0;
}

// Carves what changed since the last frame; true when tiles were rebuilt.
bool NavigationWorld::SyncObstacles() {
    for (std::size_t i = 0; i < m_pendingRemovals.size();) {
        if (dtStatusSucceed(m_built->tileCache().removeObstacle(m_pendingRemovals[i]))) {
            // The last entry fills the gap, so i stays where it is and the moved entry is tried
            // next.
            m_pendingRemovals[i] = m_pendingRemovals.back();
            m_pendingRemovals.pop_back();
            m_tilesDirty = true;
        } else {
            ++i;
        }
    }
    for (NavMeshObstacle* obstacle : m_obstacles) {
        if (obstacle->m_ref != 0 && obstacle->m_placedShape == obstacle->shape &&
            obstacle->m_placed == obstacle->WorldPlacement())
            continue;
        // A changed obstacle is removed and added anew; for one not yet placed the removal does
        // nothing.
        UnplaceObstacle(*obstacle);
        PlaceObstacle(*obstacle);
    }
    if (!m_tilesDirty) return false;
    for (int i = 0; i < kMaxTileUpdatesPerFrame; ++i)
        if (m_built->UpdateTiles()) {
            // The version rises once per finished batch, not once per tile. Until a batch finishes
            // the result is false, so Update holds back the replanning too.
            m_tilesDirty = !m_pendingRemovals.empty();
            ++m_meshVersion;
            return true;
        }
    return false;  // more tiles than one frame rebuilds: the rest next frame
}

// Agents whose corridors run through rebuilt tiles hold polygons that no longer exist; those, and those
// that could only come partway, plan again from where they stand.
void NavigationWorld::ReplanCrossing() {
    const dtNavMesh& mesh = m_built->mesh();
    for (NavMeshAgent* agent : m_agents) {
        if (agent->m_crowdIndex < 0 || !agent->m_hasDestination || agent->m_arrived) continue;
        const dtCrowdAgent* a = m_crowd->getAgent(agent->m_crowdIndex);
        if (a->state == DT_CROWDAGENT_STATE_INVALID) continue;
        // Carving may have opened a way, so partial and failed paths are tried again even when
        // their polygons are intact.
        bool replan = a->partial || a->targetState == DT_CROWDAGENT_TARGET_FAILED;
        const dtPolyRef* path = a->corridor.getPath();
        // Stops at the first dead polygon. A rebuilt tile gets a new salt in its refs, so old refs
        // fail the test even where an index is used again.
        for (int i = 0; !replan && i < a->corridor.getPathCount(); ++i)
            replan = !mesh.isValidPolyRef(path[i]);
        if (replan) RequestMove(*agent);
    }
}

// ---- the frame ----------------------------------------------------------------------------------------

void NavigationWorld::Update(float deltaTime) {
    EnsureBuilt();
    // The order of the tests matters: SyncObstacles needs m_built, and it has to run even when
    // there is no crowd.
    if (m_built && SyncObstacles() && m_crowd) ReplanCrossing();
    if (m_crowd && deltaTime > 0) {
        for (NavMeshAgent* agent : m_agents) {
            if (agent->m_crowdIndex < 0) continue;
            ApplyParams(*agent);
            const glm::vec3 now = agent->transform().position();
            if (glm::distance(now, agent->m_written) > kWarpThreshold) {
                // Moved from outside (a pooled agent placed at its spawn point): the agent follows.
                const glm::vec3 destination = agent->m_destination;
                // Read before Warp, which clears both flags; an agent moved while travelling then
                // heads for the same destination from its new place.
                const bool going = agent->m_hasDestination && !agent->m_arrived;
                // If no polygon is near the new place, the agent keeps its crowd position and
                // FollowAgents moves the object back there.
                Warp(*agent, now);
                if (going) SetDestination(*agent, destination);
            }
        }
        m_crowd->update(deltaTime, nullptr);
        FollowAgents(deltaTime);
    }
    if (debugDrawOn()) {
        if (!m_debugDraw) m_debugDraw = std::make_unique<NavigationDebugDraw>();
        m_debugDraw->Draw(*this, m_engine.scenes().active());
    } else if (m_debugDraw) {
        m_debugDraw.reset();
    }
}

void NavigationWorld::FollowAgents(float deltaTime) {
    for (NavMeshAgent* agent : m_agents) {
        if (agent->m_crowdIndex < 0) continue;
        const dtCrowdAgent* a = m_crowd->getAgent(agent->m_crowdIndex);
        if (a->state == DT_CROWDAGENT_STATE_INVALID) continue;
        Transform& transform = agent->transform();
        const glm::vec3 position = Vec(a->npos);
        transform.SetPosition(position);
        agent->m_written = transform.position();

        // Height is dropped so that agents stay upright on slopes.
        const glm::vec3 flat(a->vel[0], 0.0f, a->vel[2]);
        if (glm::length(flat) > kTurnMinSpeed && agent->angularSpeed > 0) {
            // glm's right-handed look-at points -z along the given direction, so the negated
            // velocity makes the object's +z face the way it moves.
            const glm::quat want = glm::quatLookAt(-glm::normalize(flat), glm::vec3(0, 1, 0));
            const glm::quat have = transform.rotation();
            const float angle = glm::degrees(glm::angle(glm::inverse(have) * want));
            const float step = agent->angularSpeed * deltaTime;
            // Turns by at most angularSpeed degrees per second: at 120 and a frame of 0.05 s the
            // step is 6, so a 90 degree turn covers 6/90 of the way. The division is reached only
            // when angle exceeds step, hence never with an angle of 0.
            transform.SetRotation(angle <= step ? want : glm::slerp(have, want, step / angle));
        }

        // A partial path ends short of the destination, and a target that is not yet valid has no
        // finished path, so neither counts as arrival.
        if (agent->m_hasDestination && !agent->m_arrived && a->targetState == DT_CROWDAGENT_TARGET_VALID &&
            !a->partial && glm::distance(position, agent->m_destination) <= ArrivalDistance(*agent)) {
            // Arrived: a hard stop (the crowd alone would drift on while it slows down).
            agent->m_arrived = true;
            m_crowd->resetMoveTarget(agent->m_crowdIndex);
            ZeroVelocities(*m_crowd->getEditableAgent(agent->m_crowdIndex));
        }
    }
}

// ---- queries ------------------------------------------------------------------------------------------

NavMeshHit NavigationWorld::Raycast(const glm::vec3& start, const glm::vec3& end, int areaMask) {
    NavMeshHit result;
    result.position = start;
    if (!hasMesh()) {
        result.hit = true;
        return result;
    }
    const dtQueryFilter& filter = QueryFilter(areaMask);
    // Half extents: narrow sideways, but tall enough to find the floor from a start up to about 2
    // units above it.
    const float extents[3] = {0.5f, 2.0f, 0.5f};
    dtPolyRef startRef = 0;
    float onMesh[3];
    m_query->findNearestPoly(Ptr(start), extents, &filter, &startRef, onMesh);
    if (!startRef) {
        result.hit = true;
        return result;
    }
    float t = 0;
    float normal[3] = {0, 0, 0};
    dtPolyRef visited[64];
    int visitedCount = 0;
    m_query->raycast(startRef, onMesh, Ptr(end), &filter, &t, normal, visited, &visitedCount, 64);
    const glm::vec3 from = Vec(onMesh);
    // Detour leaves t at FLT_MAX when the line reaches its end without meeting a wall.
    if (t == FLT_MAX) {
        result.position = end;
        result.distance = glm::distance(from, end);
        return result;
    }
    result.hit = true;
    // Here t is the fraction of the line covered: from (0,0,0) to (10,0,0), 0.3 gives (3,0,0). The
    // height is interpolated, not taken from the mesh.
    result.position = from + (end - from) * t;
    result.normal = Vec(normal);
    result.distance = glm::distance(from, result.position);
    return result;
}

std::optional<glm::vec3> NavigationWorld::SamplePosition(const glm::vec3& point, float maxDistance,
                                                         int areaMask) {
    // Written as a negation so that NaN is refused as well.
    if (!(maxDistance > 0) || !hasMesh()) return std::nullopt;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    m_query->findNearestPoly(Ptr(point), extents, &QueryFilter(areaMask), &ref, nearest);
    // The search box reaches further at its corners than maxDistance: with 2, a point offset by
    // 1.9 in both x and z is about 2.7 away and is rejected here.
    if (!ref || glm::distance(Vec(nearest), point) > maxDistance) return std::nullopt;
    return Vec(nearest);
}

std::optional<glm::vec3> NavigationWorld::RandomPointInRadius(const glm::vec3& center, float radius,
                                                              int areaMask) {
    if (!hasMesh()) return std::nullopt;
    const dtQueryFilter& filter = QueryFilter(areaMask);
    const float extents[3] = {1.0f, 2.0f, 1.0f};
    dtPolyRef startRef = 0;
    float onMesh[3];
    m_query->findNearestPoly(Ptr(center), extents, &filter, &startRef, onMesh);
    if (!startRef) return std::nullopt;
    // Detour picks polygons that touch the circle, so a point may fall a little outside: draw again.
    constexpr int kTries = 16;
    for (int i = 0; i < kTries; ++i) {
        dtPolyRef ref = 0;
        float point[3];
        // The factor keeps the value below 1, as Detour expects. The lambda captures nothing, so
        // the + can turn it into the plain function pointer Detour takes.
        const auto draw = [] { return Random::Global().Range(0.0f, 1.0f) * 0.999999f; };
        if (dtStatusFailed(
                m_query->findRandomPointAroundCircle(startRef, onMesh, radius, &filter, +draw, &ref, point)))
            break;
        const glm::vec3 found = Vec(point);
        // Measured flat and from the caller's center, not from the snapped point.
        const glm::vec2 offset(found.x - center.x, found.z - center.z);
        if (glm::length(offset) <= radius) return found;
    }
    // After 16 misses or a failed draw, the snapped centre is returned, which is at least on the
    // mesh.
    return Vec(onMesh);
}

}  // namespace engine
