#pragma once
// Plays the waves of a defence level one after another: the next starts when the previous one says it
// is over, and spawningCompleted follows the last.
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/Wave.h"

namespace TowerDefense::Level {

class WaveManager : public engine::Component {
public:
    bool startWavesOnCreation = false;
    std::vector<engine::Ref<Wave>> waves;
    engine::Event<> waveChanged;
    engine::Event<> spawningCompleted;

    int waveNumber() const { return m_CurrentIndex + 1; }
    int totalWaves() const { return static_cast<int>(waves.size()); }
    float waveProgress() const;

    virtual void StartWaves();

protected:
    void CreationStep() override;
    virtual void NextWave();
    virtual void InitCurrentWave();
    virtual void SafelyCallSpawningCompleted();

private:
    Wave* currentWave() const;

    int m_CurrentIndex = 0;
    static const engine::reflect::Register<WaveManager> s_registration;
};

}  // namespace TowerDefense::Level
