/*
 * Connects the options controls to the profile and the settings store. Show loads the stored
 * values into the controls before the page becomes visible. While it is open, volume changes go to
 * the profile unsaved, and the other handlers write their setting straight to the store. Hide
 * sends the volumes once more, this time with the save flag.
 */
#include "game/menu/OptionsMenu.h"

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/data/GameManager.h"
#include "game/data/GlobalDefines.h"

namespace TowerDefense::UI {

namespace {
using Profile = TowerDefense::Game::GameManager;

// With no slider the result is full volume, so a page lacking a music slider passes 1 for music
// each time volumes are applied.
float VolumeOf(const engine::Ref<engine::Slider>& slider) {
    return slider ? slider->value() : 1.0f;
}

void SetIfPresent(const engine::Ref<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.get()) s->SetValue(value);
}

engine::SettingsStore& Settings() {
    return engine::Engine::Current().settings();
}
}  // namespace

// Always sends all three volumes, read from the sliders at that moment, whichever one was moved.
// Without a profile manager the call does nothing.
void OptionsMenu::ApplyVolumes(bool save) {
    if (Profile* profile = Profile::instance())
        profile->SetVolumes(VolumeOf(masterSlider), VolumeOf(sfxSlider), VolumeOf(musicSlider), save);
}

void OptionsMenu::UpdateVolumes() {
    ApplyVolumes(false);
}

void OptionsMenu::LookSensitivity(float value) {
    Settings().SetFloat(GlobalDefines::KEY_SENSITIVITY, value);
}

// Stored as an integer, 1 for on and 0 for off, so code that reads the key has to use GetInt.
void OptionsMenu::PostProcessingToggle(bool value) {
    Settings().SetInt(GlobalDefines::KEY_POSTPROCESSING, value ? 1 : 0);
}

// The dropdown's index is used directly as the quality level, so reordering its entries changes
// what a stored number means. The level is applied first and then stored for later visits.
void OptionsMenu::QuailtySettings(int value) {
    engine::Engine::Current().app().SetQualityLevel(value, true);
    Settings().SetInt(GlobalDefines::KEY_QUAILITY, value);
}

void OptionsMenu::Show() {
    if (Profile* profile = Profile::instance()) {
        // All three volumes are copied into locals before any slider is written. Should a slider's
        // change handler run UpdateVolumes during SetValue, the sliders not yet filled still
        // receive the values read here.
        float master = 1, sfx = 1, music = 1;
        profile->GetVolumes(master, sfx, music);
        SetIfPresent(masterSlider, master);
        SetIfPresent(sfxSlider, sfx);
        SetIfPresent(musicSlider, music);
        if (engine::Dropdown* quality = quailtyDropDown.get())
            quality->SetValue(Settings().GetInt(GlobalDefines::KEY_QUAILITY, 2));
        else
            engine::log::Error("[UI] Options page '{}' has no quality dropdown", sceneObject().path());
        engine::Engine::Current().app().SetQualityLevel(Settings().GetInt(GlobalDefines::KEY_QUAILITY, 0),
                                                        true);
        // 5 is the sensitivity shown when the store holds none. Unlike the volume sliders, a
        // missing slider here is logged as an error.
        if (engine::Slider* sensitivity = touchSensitivitySlider.get())
            sensitivity->SetValue(Settings().GetFloat(GlobalDefines::KEY_SENSITIVITY, 5));
        else
            engine::log::Error("[UI] Options page '{}' has no sensitivity slider", sceneObject().path());
    }
    // Called last, so the controls are already filled when the page appears, and outside the
    // profile check, so the page opens even without a profile.
    Core::UI::SimpleMainMenuPage::Show();
}

void OptionsMenu::Hide() {
    // The sliders are the source of the saved values, so this has to run while they still hold the
    // player's choice.
    ApplyVolumes(true);
    Core::UI::SimpleMainMenuPage::Hide();
}

namespace {
const auto registration = engine::reflect::Register<OptionsMenu>("TowerDefense::UI::OptionsMenu")
                              .Base<Core::UI::SimpleMainMenuPage>()
                              .Field("masterSlider", &OptionsMenu::masterSlider)
                              .Field("sfxSlider", &OptionsMenu::sfxSlider)
                              .Field("musicSlider", &OptionsMenu::musicSlider)
                              .Field("touchSensitivitySlider", &OptionsMenu::touchSensitivitySlider)
                              .Field("quailtyDropDown", &OptionsMenu::quailtyDropDown)
                              .Operation("UpdateVolumes", &OptionsMenu::UpdateVolumes)
                              .Operation("LookSensitivity", &OptionsMenu::LookSensitivity)
                              .Operation("PostProcessingToggle", &OptionsMenu::PostProcessingToggle)
                              .Operation("QuailtySettings", &OptionsMenu::QuailtySettings);
}  // namespace

}  // namespace TowerDefense::UI
