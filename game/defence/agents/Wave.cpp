/*
 * Plays a wave's spawn instructions one after another. Init starts a repeating timer with the
 * first delay; at each tick SpawnCurrent places the agent of the current instruction, and
 * TrySetupNextSpawn advances the index and sets the next delay. After the last instruction the
 * wave reports completion and stops its timer. Init has to run before the other steps, since it
 * creates the timer they use.
 */
#include "game/defence/agents/Wave.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "game/core/IListExtensions.h"
#include "game/core/Poolable.h"
#include "game/defence/agents/Agent.h"

namespace TowerDefense::Level {

namespace {
const auto instruction = engine::reflect::Register<SpawnInstruction>("TowerDefense::Level::SpawnInstruction")
                             .Field("agentConfiguration", &SpawnInstruction::agentConfiguration)
                             .Field("delayToSpawn", &SpawnInstruction::delayToSpawn)
                             .Field("startingNode", &SpawnInstruction::startingNode);
}  // namespace

const engine::reflect::Register<Wave> Wave::s_registration =
    engine::reflect::Register<Wave>("TowerDefense::Level::Wave")
        .Base<Core::Utilities::TimedBehaviour>()
        .Field("spawnInstructions", &Wave::spawnInstructions)
        .Field("m_CurrentIndex", &Wave::m_CurrentIndex);

float Wave::progress() const {
    if (spawnInstructions.empty()) return 0;
    return static_cast<float>(m_CurrentIndex) / static_cast<float>(spawnInstructions.size());
}

void Wave::Init() {
    if (spawnInstructions.empty()) {
        engine::log::Warning("[LEVEL] Empty Wave");
        SafelyBroadcastWaveCompletedEvent();
        return;
    }
    m_SpawnTimer = std::make_unique<Core::Utilities::RepeatingTimer>(spawnInstructions.front().delayToSpawn,
                                                                     [this] { SpawnCurrent(); });
    StartTimer(*m_SpawnTimer);
}

// Delays of 2, 0 and 3 seconds spawn the first two agents together at 2 and the third at 5.
void Wave::SpawnCurrent() {
    Spawn();
    if (!TrySetupNextSpawn()) {
        SafelyBroadcastWaveCompletedEvent();
        // The index counts the instructions done, so progress() now gives 1; with four
        // instructions it stood at 3 / 4 before the last spawn.
        m_CurrentIndex = static_cast<int>(spawnInstructions.size());
        StopTimer(*m_SpawnTimer);
    }
}

void Wave::SpawnAgent(const Agents::Data::AgentConfiguration* agentConfig, Nodes::Node* node) {
    // A faulty instruction is logged and skipped; the wave still moves on to the next one.
    if (!agentConfig || !agentConfig->agentPrefab) {
        engine::log::Error("[LEVEL] Spawn instruction {} of wave {} has no agent template", m_CurrentIndex,
                           sceneObject().name());
        return;
    }
    if (!node) {
        engine::log::Error("[LEVEL] Spawn instruction {} of wave {} has no starting node", m_CurrentIndex,
                           sceneObject().name());
        return;
    }
    engine::SceneObject& copy = Core::Utilities::Poolable::TryGetPoolable(*agentConfig->agentPrefab);
    auto* agent = copy.GetComponent<Agents::Agent>();
    if (!agent) {
        engine::log::Error("[LEVEL] Agent template {} has no agent", agentConfig->agentPrefab->name());
        // The copy was already taken from the pool, so it is handed back instead of being left in
        // the level.
        Core::Utilities::Poolable::TryPool(copy);
        return;
    }
    // Named after the instruction, so that every agent alive has a name of its own (scripts reach them).
    copy.SetName(fmt::format("{}-{}", sceneObject().name(), m_CurrentIndex));
    // The position is set first, so that Initialize and SetNode find the agent at its starting
    // point.
    copy.transform().SetPosition(node->GetRandomPointInNodeArea());
    agent->Initialize();
    agent->SetNode(node);
    copy.transform().SetRotation(node->transform().rotation());
}

void Wave::Spawn() {
    const SpawnInstruction& instruction = spawnInstructions[static_cast<std::size_t>(m_CurrentIndex)];
    SpawnAgent(instruction.agentConfiguration.get(), instruction.startingNode.get());
}

bool Wave::TrySetupNextSpawn() {
    if (!Core::Extensions::IListExtensions::Next(spawnInstructions, m_CurrentIndex, false)) return false;
    const float delay = spawnInstructions[static_cast<std::size_t>(m_CurrentIndex)].delayToSpawn;
    if (delay > 0) {
        m_SpawnTimer->SetTime(delay);
    } else {
        // Nests one call deeper for each instruction in a row without a delay. It goes through the
        // virtual SpawnCurrent, so a derived wave's own ending applies.
        SpawnCurrent();
    }
    // True even if the nested call has just finished the wave: that call did the ending, and false
    // would make the outer SpawnCurrent broadcast completion again.
    return true;
}

void Wave::SafelyBroadcastWaveCompletedEvent() {
    if (waveCompleted.HasHandlers()) waveCompleted.Raise();
}

}  // namespace TowerDefense::Level
