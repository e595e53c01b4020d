#pragma once
// The navigation agent: moves its object over the navigation mesh toward a destination, in the scene's one
// crowd, avoiding the other agents. It joins the crowd where its object stands when enabled (snapping onto
// the mesh when near it; off the mesh it stays put and every move request fails) and leaves it when
// disabled. Moving its object from outside moves the agent there (as Warp does). It stops within
// `stoppingDistance` of a destination it can reach; with a partial path it waits at the path's end.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

enum class NavMeshPathStatus : std::uint8_t { PathComplete, PathPartial, PathInvalid };

class NavigationWorld;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           // metres per second
    float angularSpeed = 120.0f;  // degrees per second the object turns toward its motion
    float acceleration = 8.0f;    // metres per second squared
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f;
    int areaMask = -1;       // area kinds it may walk, one bit each (-1: all)
    bool isStopped = false;  // keeps its path but does not move

    // Plans a path to the point of the mesh nearest `target`. False (and nothing changes) when the agent
    // is off the mesh, disabled, or nothing of the mesh is near `target`.
    bool SetDestination(const glm::vec3& target);
    const glm::vec3& destination() const { return m_destination; }
    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    // Where the present path ends: the destination on a complete path, short of it on a partial one.
    glm::vec3 pathEndPosition() const;
    // Along the path from the agent to its end; 0 without a path.
    float remainingDistance() const;
    glm::vec3 velocity() const;         // as it moves now
    glm::vec3 desiredVelocity() const;  // as its steering wants
    bool isOnNavMesh() const;
    // Moves the agent to the mesh point nearest `position` at once, dropping its path. False when no mesh
    // point is near.
    bool Warp(const glm::vec3& position);
    void ResetPath();
    void SetStopped(bool stopped);
    void Stop() { SetStopped(true); }
    void Resume() { SetStopped(false); }

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    friend class NavigationWorld;
    friend class NavigationDebugDraw;
    static const reflect::Register<NavMeshAgent> s_registration;

    // Kept by the navigation world.
    NavigationWorld* m_world = nullptr;
    int m_crowdIndex = -1;
    int m_listIndex = -1;
    int m_filter = 0;
    glm::vec3 m_destination{0.0f};
    bool m_hasDestination = false;
    bool m_arrived = false;  // stopped within stoppingDistance of a reachable destination
    bool m_destinationFailed = false;
    glm::vec3 m_written{0.0f};  // position last written to the transform
    // Parameters last given to the crowd.
    float m_appliedSpeed = -1, m_appliedAcceleration = -1, m_appliedRadius = -1, m_appliedHeight = -1;
    int m_appliedMask = 0;
    bool m_appliedStopped = false;
};

const char* ToString(NavMeshPathStatus status);

}  // namespace engine
