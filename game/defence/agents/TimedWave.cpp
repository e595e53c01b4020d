/*
 * Ends a wave by the clock: one timer paces the spawns as in Wave, a second raises waveCompleted,
 * so running out of instructions only stops the spawn timer.
 */
#include "game/defence/agents/TimedWave.h"

namespace TowerDefense::Level {

const engine::reflect::Register<TimedWave> TimedWave::s_registration =
    engine::reflect::Register<TimedWave>("TowerDefense::Level::TimedWave")
        .Base<Wave>()
        .Field("timeToNextWave", &TimedWave::timeToNextWave);

float TimedWave::progress() const {
    return m_WaveTimer ? m_WaveTimer->normalizedProgress() : 0;
}

void TimedWave::Init() {
    Wave::Init();
    // Wave::Init has already reported an empty wave as completed; a timer would report it a second
    // time.
    if (spawnInstructions.empty()) return;
    m_WaveTimer = std::make_unique<Core::Utilities::Timer>(timeToNextWave,
                                                           [this] { SafelyBroadcastWaveCompletedEvent(); });
    StartTimer(*m_WaveTimer);
}

void TimedWave::SpawnCurrent() {
    Spawn();
    if (!TrySetupNextSpawn()) StopTimer(*m_SpawnTimer);
}

}  // namespace TowerDefense::Level
