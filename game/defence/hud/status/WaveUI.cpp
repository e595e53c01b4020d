/*
 * Feeds the wave counter in two ways: the text changes on the wave manager's waveChanged event,
 * while the fill bar is polled each frame. The manager is looked up through the level manager on
 * every use, and each user copes with null.
 */
#include "game/defence/hud/status/WaveUI.h"

#include <fmt/format.h>

#include "game/defence/agents/LevelManager.h"

namespace TowerDefense::UI::HUD {

using TowerDefense::Level::LevelManager;

const engine::reflect::Register<WaveUI> WaveUI::s_registration =
    engine::reflect::Register<WaveUI>("TowerDefense::UI::HUD::WaveUI")
        .Field("display", &WaveUI::display)
        .Field("waveFillImage", &WaveUI::waveFillImage)
        .Field("m_TotalWaves", &WaveUI::m_TotalWaves);

Level::WaveManager* WaveUI::waveManager() {
    const LevelManager* level = LevelManager::instance();
    return level ? level->waveManager() : nullptr;
}

void WaveUI::FirstActivation() {
    engine::Component::FirstActivation();
    m_Canvas = sceneObject().GetComponent<engine::Canvas>();
    if (m_Canvas) m_Canvas->SetEnabled(false);
    Level::WaveManager* waves = waveManager();
    if (!waves) return;
    // The total is read once here and reused for every text update, so a later change in the
    // number of waves would not show.
    m_TotalWaves = waves->totalWaves();
    waves->waveChanged.Add(this, &WaveUI::UpdateWaveDisplay);
}

void WaveUI::FrameStep() {
    const Level::WaveManager* waves = waveManager();
    if (waves && waveFillImage) waveFillImage->fillAmount = waves->waveProgress();
}

void WaveUI::DestructionStep() {
    engine::Component::DestructionStep();
    if (Level::WaveManager* waves = waveManager())
        waves->waveChanged.Remove(this, &WaveUI::UpdateWaveDisplay);
}

void WaveUI::UpdateWaveDisplay() {
    // The event handler is what reveals the canvas that FirstActivation disabled; later calls just
    // leave it enabled.
    if (m_Canvas) m_Canvas->SetEnabled(true);
    const Level::WaveManager* waves = waveManager();
    if (waves && display) display->text = fmt::format("{}/{}", waves->waveNumber(), m_TotalWaves);
}

}  // namespace TowerDefense::UI::HUD
