/*
 * Drives a Detour crowd directly, without the engine. The constructor sizes the crowd to one slot
 * per start and prepares one set of parameters for all agents, but adds none, so Restart must run
 * before the first Update. Each Update advances the crowd by the fixed frame time and copies the
 * positions out.
 */
#include "bench/support/RawCrowd.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace bench_support {

RawCrowd::RawCrowd(const dtNavMesh& mesh, const std::vector<glm::vec3>& starts,
                   const std::vector<glm::vec3>& goals, const CrowdAgentShape& shape, float frameTime)
    : m_starts(starts),
      m_goals(goals),
      m_frameTime(frameTime),
      m_query(dtAllocNavMeshQuery()),
      m_crowd(dtAllocCrowd()) {
    m_query->init(&mesh, 4096);
    m_crowd->init(static_cast<int>(starts.size()), std::max(1.0f, shape.radius),
                  const_cast<dtNavMesh*>(&mesh));
    dtObstacleAvoidanceParams avoidance = *m_crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    m_crowd->setObstacleAvoidanceParams(0, &avoidance);
    m_crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
    m_params.radius = shape.radius;
    m_params.height = shape.height;
    m_params.maxAcceleration = shape.acceleration;
    m_params.maxSpeed = shape.speed;
    // Both ranges scale with the agent: a radius of 0.5 gives 6 and 15.
    m_params.collisionQueryRange = shape.radius * 12.0f;
    m_params.pathOptimizationRange = shape.radius * 30.0f;
    m_params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                           DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    m_params.separationWeight = 2.0f;
    m_positions.resize(starts.size());
}

RawCrowd::~RawCrowd() {
    dtFreeCrowd(m_crowd);
    dtFreeNavMeshQuery(m_query);
}

void RawCrowd::Restart() {
    // getAgentCount is the number of slots, not of active agents, so this empties them all.
    // addAgent then takes the first free slot, which puts start i in slot i, as Update expects
    // when it reads agent i.
    for (int i = 0; i < m_crowd->getAgentCount(); ++i)
        m_crowd->removeAgent(i);
    for (std::size_t i = 0; i < m_starts.size(); ++i) {
        const int index = m_crowd->addAgent(&m_starts[i].x, &m_params);
        dtPolyRef ref = 0;
        float nearest[3];
        m_query->findNearestPoly(&m_goals[i].x, m_crowd->getQueryHalfExtents(), m_crowd->getFilter(0), &ref,
                                 nearest);
        m_crowd->requestMoveTarget(index, ref, nearest);
    }
    // requestMoveTarget only records the request; planning begins in an update, so one runs here
    // before the caller's own frames.
    Update();
}

void RawCrowd::Update() {
    m_crowd->update(m_frameTime, nullptr);
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
        const float* p = m_crowd->getAgent(static_cast<int>(i))->npos;
        m_positions[i] = {p[0], p[1], p[2]};
    }
    benchmark::DoNotOptimize(m_positions.data());
}

}  // namespace bench_support
