#pragma once
// One spawn of a wave: which enemy, where, and how long after the previous spawn (the first one: after
// the start of the wave).
#include "engine/object/Ref.h"
#include "game/defence/agents/AgentConfiguration.h"
#include "game/defence/agents/Node.h"

namespace TowerDefense::Level {

struct SpawnInstruction {
    engine::Ref<Agents::Data::AgentConfiguration> agentConfiguration;
    // Seconds; 0 or less spawns in the same frame as the previous spawn.
    float delayToSpawn = 0;
    // Where the agent is placed (a random point of its area) and which way it faces.
    engine::Ref<Nodes::Node> startingNode;
};

}  // namespace TowerDefense::Level
