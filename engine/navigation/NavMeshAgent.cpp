/*
 * Backs a component that holds a destination and some flags but leaves planning and movement to
 * NavigationWorld and its Detour crowd. Enabling joins the world, requests are passed on to it,
 * and the path and velocity queries read the agent's crowd entry live once isOnNavMesh has shown
 * that the entry exists. Where the crowd's own state is not enough, m_arrived and
 * m_destinationFailed take precedence over it.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <DetourCrowd.h>

#include "engine/loop/Engine.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

namespace {

// Initialising this reference is what registers the names, during static initialisation.
const auto& statusNames = reflect::RegisterEnum<NavMeshPathStatus>(
    "engine::NavMeshPathStatus", {{"PathComplete", NavMeshPathStatus::PathComplete},
                                  {"PathPartial", NavMeshPathStatus::PathPartial},
                                  {"PathInvalid", NavMeshPathStatus::PathInvalid}});

glm::vec3 Vec(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

const reflect::Register<NavMeshAgent> NavMeshAgent::s_registration =
    reflect::Register<NavMeshAgent>("engine::NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("areaMask", &NavMeshAgent::areaMask)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Operation("ResetPath", &NavMeshAgent::ResetPath)
        .Operation("Stop", &NavMeshAgent::Stop)
        .Operation("Resume", &NavMeshAgent::Resume);

const char* ToString(NavMeshPathStatus status) {
    switch (status) {
        case NavMeshPathStatus::PathComplete:
            return "complete";
        case NavMeshPathStatus::PathPartial:
            return "partial";
        case NavMeshPathStatus::PathInvalid:
            return "invalid";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "invalid";
}

void NavMeshAgent::EnableStep() {
    NavigationWorld::Current().Add(*this);
}

void NavMeshAgent::DisableStep() {
    // Without a world there is nothing to leave, but the flags below are cleared all the same.
    if (m_world) m_world->Remove(*this);
    m_hasDestination = false;
    m_arrived = false;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    return m_world && m_world->SetDestination(*this, target);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    return m_world && m_world->Warp(*this, position);
}

void NavMeshAgent::ResetPath() {
    if (m_world) m_world->ResetPath(*this);
}

void NavMeshAgent::SetStopped(bool stopped) {
    // Set before ApplyStop, which is given only the agent and no value; without a world just the
    // field changes.
    isStopped = stopped;
    if (m_world) m_world->ApplyStop(*this);
}

bool NavMeshAgent::isOnNavMesh() const {
    if (!m_world || !m_world->crowd() || m_crowdIndex < 0) return false;
    // An agent can hold a crowd slot and still be off the mesh, which Detour marks with the
    // invalid state.
    return m_world->crowd()->getAgent(m_crowdIndex)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::hasPath() const {
    if (!isOnNavMesh() || !m_hasDestination) return false;
    // An arrived agent counts as having a path whatever target state the crowd shows.
    if (m_arrived) return true;
    const dtCrowdAgent* a = m_world->crowd()->getAgent(m_crowdIndex);
    return a->targetState == DT_CROWDAGENT_TARGET_VALID && a->corridor.getPathCount() > 0;
}

bool NavMeshAgent::pathPending() const {
    if (!isOnNavMesh() || !m_hasDestination || m_arrived) return false;
    const unsigned char state = m_world->crowd()->getAgent(m_crowdIndex)->targetState;
    // The three stages before a usable path: just requested, queued, and being searched.
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    // The order matters: a failed destination reports invalid even when none is held any more, and
    // only after that does having none count as complete.
    if (!isOnNavMesh() || m_destinationFailed) return NavMeshPathStatus::PathInvalid;
    if (!m_hasDestination || m_arrived) return NavMeshPathStatus::PathComplete;
    const dtCrowdAgent* a = m_world->crowd()->getAgent(m_crowdIndex);
    if (a->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
    return a->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

glm::vec3 NavMeshAgent::pathEndPosition() const {
    // hasPath is false during planning, so a pending destination is itself returned as the end;
    // with no destination it is the object's own position.
    if (!hasPath() || m_arrived) return m_hasDestination ? m_destination : transform().position();
    return Vec(m_world->crowd()->getAgent(m_crowdIndex)->corridor.getTarget());
}

float NavMeshAgent::remainingDistance() const {
    return m_world ? m_world->RemainingDistance(*this) : 0.0f;
}

glm::vec3 NavMeshAgent::velocity() const {
    if (!isOnNavMesh()) return glm::vec3(0.0f);
    return Vec(m_world->crowd()->getAgent(m_crowdIndex)->vel);
}

glm::vec3 NavMeshAgent::desiredVelocity() const {
    if (!isOnNavMesh()) return glm::vec3(0.0f);
    return Vec(m_world->crowd()->getAgent(m_crowdIndex)->dvel);
}

}  // namespace engine
