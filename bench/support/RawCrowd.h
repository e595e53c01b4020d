#pragma once
// Agents in a DetourCrowd of their own on a given mesh, set up as the engine sets up its crowd (the same
// avoidance quality, query ranges and update flags): the reference that the engine's navigation and the
// game's agents are measured against. Restart puts every agent back at its start with its goal.
#include <vector>

#include <glm/vec3.hpp>

#include <DetourCrowd.h>

class dtNavMesh;
class dtNavMeshQuery;

namespace bench_support {

// What the engine takes from a navigation agent for the crowd.
struct CrowdAgentShape {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
};

class RawCrowd {
public:
    // `starts` and `goals` [Limit: same length] are kept by reference.
    RawCrowd(const dtNavMesh& mesh, const std::vector<glm::vec3>& starts, const std::vector<glm::vec3>& goals,
             const CrowdAgentShape& shape, float frameTime);
    ~RawCrowd();
    RawCrowd(const RawCrowd&) = delete;
    RawCrowd& operator=(const RawCrowd&) = delete;

    void Restart();
    // One crowd update of a frame, with every agent's position read out.
    void Update();
    // Every agent's position after the last update, in the order of the starts.
    const std::vector<glm::vec3>& positions() const { return m_positions; }

private:
    const std::vector<glm::vec3>& m_starts;
    const std::vector<glm::vec3>& m_goals;
    float m_frameTime;
    dtNavMeshQuery* m_query;
    dtCrowd* m_crowd;
    dtCrowdAgentParams m_params{};
    std::vector<glm::vec3> m_positions;
};

}  // namespace bench_support
