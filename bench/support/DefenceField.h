#pragma once
// The defence test level set up for frame benchmarks: a number of grunts standing on a grid over the
// level's near two thirds (crowded at 2,000), each sent to the fork on its side, and optionally a number
// of towers of mixed kinds on two rings round the ground, in reach of the agents near its edges, with the
// waves started so that they fire. Restart puts every agent back at its start, at full health, walking
// again.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "bench/support/RawCrowd.h"
#include "engine/content/ContentFolder.h"

class dtNavMesh;

namespace engine {
class Engine;
}
namespace TowerDefense::Agents {
class FlyingAgent;
}
namespace TowerDefense::Nodes {
class Node;
}

namespace bench_support {

inline constexpr float kDefenceFrame = 1.0f / 60;

struct DefenceField {
    explicit DefenceField(int agentCount, int towerCount = 0);
    ~DefenceField();
    DefenceField(const DefenceField&) = delete;
    DefenceField& operator=(const DefenceField&) = delete;

    void Restart();
    void RunFrame();
    const dtNavMesh& mesh() const;
    void StartTheWaves();

    engine::content::ContentFolder content;
    std::unique_ptr<engine::Engine> engine;
    std::vector<TowerDefense::Agents::FlyingAgent*> agents;
    std::vector<TowerDefense::Nodes::Node*> forks;  // each agent's first node
    std::vector<glm::vec3> starts, goals;
    CrowdAgentShape shape;
};

}  // namespace bench_support
