/*
 * Drives the agent back and forth along the points: Head sets a destination and clears the wait,
 * and FrameStep counts the pause after arrival before choosing the next index.
 */
#include "engine/navigation/NavigationPatrol.h"

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {

const reflect::Register<NavigationPatrol> NavigationPatrol::s_registration =
    reflect::Register<NavigationPatrol>("engine::NavigationPatrol")
        .Field("points", &NavigationPatrol::points)
        .Field("pause", &NavigationPatrol::pause);

void NavigationPatrol::FirstActivation() {
    m_agent = GetComponent<NavMeshAgent>();
    if (!m_agent)
        log::Error("[NAVIGATION] {}: a patrol needs a navigation agent on its object", sceneObject().path());
    if (!points.empty()) Head(0);
}

void NavigationPatrol::Head(int index) {
    m_target = index;
    m_waited = 0;
    if (m_agent) m_agent->SetDestination(points[static_cast<std::size_t>(index)]);
}

void NavigationPatrol::FrameStep() {
    // A lone point is headed for once, on first activation, and there is no next one to choose.
    if (!m_agent || points.size() < 2 || m_agent->pathPending() || !m_agent->hasPath()) return;
    // The 0.1 slack lets an agent that halts just outside its stopping distance count as arrived.
    if (m_agent->remainingDistance() > m_agent->stoppingDistance + 0.1f) return;
    m_waited += Engine::Current().time().deltaTime();
    if (m_waited < pause) return;
    const int last = static_cast<int>(points.size()) - 1;
    // With three points, target 2 and step 1, index 3 is past the end, so the step becomes -1 and
    // point 1 follows: 0, 1, 2, 1, 0.
    if (m_target + m_step < 0 || m_target + m_step > last) m_step = -m_step;
    Head(m_target + m_step);
}

}  // namespace engine
