#pragma once
// The options page: the three volumes (heard at once, saved in the profile when the page is hidden), the
// look sensitivity, the post-processing switch and the graphics quality (kept in the settings store).
#include "engine/object/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "game/menu/SimpleMainMenuPage.h"

namespace TowerDefense::UI {

class OptionsMenu : public Core::UI::SimpleMainMenuPage {
public:
    // Optional volume sliders, 0..1; a missing one counts as 1.
    engine::Ref<engine::Slider> masterSlider;
    engine::Ref<engine::Slider> sfxSlider;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> touchSensitivitySlider;
    // One entry per quality level, in level order.
    engine::Ref<engine::Dropdown> quailtyDropDown;

    // Bound to the volume sliders: the mixer follows, nothing is stored.
    void UpdateVolumes();
    void LookSensitivity(float value);
    void PostProcessingToggle(bool value);
    void QuailtySettings(int value);

    void Show() override;
    // Saves the volumes in the profile, then hides the page.
    void Hide() override;

private:
    void ApplyVolumes(bool save);
};

}  // namespace TowerDefense::UI
