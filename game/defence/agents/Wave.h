#pragma once
// One wave of a defence level: its spawn instructions, played in order on a repeating timer. The wave
// is over (waveCompleted) after its last spawn.
#include <memory>
#include <vector>

#include "engine/event/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/TimedBehaviour.h"
#include "game/defence/agents/SpawnInstruction.h"

namespace TowerDefense::Level {

class Wave : public Core::Utilities::TimedBehaviour {
public:
    std::vector<SpawnInstruction> spawnInstructions;
    engine::Event<> waveCompleted;

    // Share of the instructions spawned, 0 to 1.
    virtual float progress() const;
    // Starts the wave; an empty one warns and completes at once.
    virtual void Init();

protected:
    virtual void SpawnCurrent();
    // A pooled copy of the configuration's template, placed in the node's area, readied and sent on its
    // way by the node.
    virtual void SpawnAgent(const Agents::Data::AgentConfiguration* agentConfig, Nodes::Node* node);
    void Spawn();
    // Moves to the next instruction and paces it; false after the last one.
    bool TrySetupNextSpawn();
    void SafelyBroadcastWaveCompletedEvent();

    int m_CurrentIndex = 0;
    std::unique_ptr<Core::Utilities::RepeatingTimer> m_SpawnTimer;

private:
    static const engine::reflect::Register<Wave> s_registration;
};

}  // namespace TowerDefense::Level
