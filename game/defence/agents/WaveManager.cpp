/*
 * Walks a list of waves by index, one at a time. StartWaves hands over to InitCurrentWave, which
 * subscribes NextWave to the current wave's completion and starts that wave; NextWave
 * unsubscribes, advances m_CurrentIndex and either starts the wave found there or raises
 * spawningCompleted. An empty list goes straight to that last event.
 */
#include "game/defence/agents/WaveManager.h"

#include "engine/base/Log.h"
#include "game/core/IListExtensions.h"

namespace TowerDefense::Level {

const engine::reflect::Register<WaveManager> WaveManager::s_registration =
    engine::reflect::Register<WaveManager>("TowerDefense::Level::WaveManager")
        .Field("startWavesOnCreation", &WaveManager::startWavesOnCreation)
        .Field("waves", &WaveManager::waves)
        .Field("m_CurrentIndex", &WaveManager::m_CurrentIndex)
        .Operation("StartWaves", &WaveManager::StartWaves);

float WaveManager::waveProgress() const {
    const Wave* wave = currentWave();
    return wave ? wave->progress() : 0;
}

Wave* WaveManager::currentWave() const {
    if (m_CurrentIndex < 0 || m_CurrentIndex >= totalWaves()) return nullptr;
    return waves[static_cast<std::size_t>(m_CurrentIndex)].get();
}

void WaveManager::CreationStep() {
    engine::Component::CreationStep();
    if (startWavesOnCreation) StartWaves();
}

void WaveManager::StartWaves() {
    if (waves.empty()) {
        engine::log::Warning("[LEVEL] No Waves on wave manager. Calling spawningCompleted");
        SafelyCallSpawningCompleted();
        return;
    }
    InitCurrentWave();
}

void WaveManager::InitCurrentWave() {
    Wave* wave = currentWave();
    if (!wave) {
        // A slot left empty in the level counts as a wave with nothing in it.
        engine::log::Error("[LEVEL] Wave {} of {} is missing", waveNumber(), sceneObject().name());
        // Moves on as if the wave had completed; NextWave finds nothing to unsubscribe from, and
        // waveChanged is not raised for this slot.
        NextWave();
        return;
    }
    // Subscribed before Init, so that a wave completing inside Init still leads to the next one.
    wave->waveCompleted.Add(this, &WaveManager::NextWave);
    wave->Init();
    if (waveChanged.HasHandlers()) waveChanged.Raise();
}

void WaveManager::NextWave() {
    // Has to come before the index moves, while currentWave() still returns the wave that was
    // subscribed to.
    if (Wave* wave = currentWave()) wave->waveCompleted.Remove(this, &WaveManager::NextWave);
    if (Core::Extensions::IListExtensions::Next(waves, m_CurrentIndex, false)) {
        InitCurrentWave();
    } else {
        SafelyCallSpawningCompleted();
    }
}

void WaveManager::SafelyCallSpawningCompleted() {
    if (spawningCompleted.HasHandlers()) spawningCompleted.Raise();
}

}  // namespace TowerDefense::Level
