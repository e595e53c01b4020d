#pragma once
// A wave that is over a set time after it started, whether or not its spawns are done; the spawns left
// go on while the next wave runs.
#include <memory>

#include "game/defence/agents/Wave.h"

namespace TowerDefense::Level {

class TimedWave : public Wave {
public:
    // Seconds.
    float timeToNextWave = 10;

    // The wave timer's progress, 0 before the wave started.
    float progress() const override;
    void Init() override;

protected:
    void SpawnCurrent() override;

private:
    std::unique_ptr<Core::Utilities::Timer> m_WaveTimer;
    static const engine::reflect::Register<TimedWave> s_registration;
};

}  // namespace TowerDefense::Level
