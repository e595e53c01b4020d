#pragma once
// The HUD wave counter ("2/5") with a bar filling as the current wave spawns. Its canvas stays hidden
// until the first wave starts.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TowerDefense::Level {
class WaveManager;
}

namespace TowerDefense::UI::HUD {

class WaveUI : public engine::Component {
public:
    engine::Ref<engine::Text> display;
    // Filled by the current wave's progress.
    engine::Ref<engine::Image> waveFillImage;

protected:
    void FirstActivation() override;
    void FrameStep() override;
    void DestructionStep() override;

private:
    void UpdateWaveDisplay();
    static Level::WaveManager* waveManager();

    int m_TotalWaves = 0;
    engine::Ref<engine::Canvas> m_Canvas;
    static const engine::reflect::Register<WaveUI> s_registration;
};

}  // namespace TowerDefense::UI::HUD
