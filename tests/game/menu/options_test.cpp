// The options page: first-run values, the quality level, the sensitivity and post-processing keys, and the
// volumes heard at once but saved only when the page is hidden.
#include <gtest/gtest.h>

#include "game/data/GlobalDefines.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

// Works the options page through the controls of the menu scene and checks where each choice ends
// up: the quality level in the application service, the preferences in the settings store, and the
// music volume first in the mixer and later in the profile. A test opens the menu, shows the page,
// changes a control found by its path under Menu/Options and reads the destination. Going Back()
// is part of that sequence for volumes, because the profile changes only then.
class OptionsTest : public testing_support::MenuTest {
protected:
    TowerDefense::UI::OptionsMenu& options() { return page<TowerDefense::UI::OptionsMenu>("Options"); }
    engine::Slider& Slider(const char* name) {
        return *scene().Find(std::string("Menu/Options/") + name)->GetComponent<engine::Slider>();
    }
    engine::Dropdown& Quality() {
        return *scene().Find("Menu/Options/Quality")->GetComponent<engine::Dropdown>();
    }
    // The starting 1 differs from the -80 dB expected of a silent slider, so a read that left db
    // untouched would be noticed there.
    float Decibels(const char* parameter) {
        float db = 1;
        mixer->GetFloat(parameter, db);
        return db;
    }
    float SavedMusic() {
        float master = 0, sfx = 0, music = 0;
        profile().GetVolumes(master, sfx, music);
        return music;
    }
    engine::SettingsStore& settings() { return engine().settings(); }
};

TEST_F(OptionsTest, FirstRunShowsQualityTwoSensitivityFiveAndTheAppliedLevelDependsOnTheHandler) {
    struct Case {
        bool handlerBound;
        int appliedLevel;
    };
    // The application starts each pass at level 1, so neither result is a leftover: unbound, the
    // page shows 2 while level 0 is applied; bound, level 2 is applied.
    for (const Case& c : {Case{false, 0}, Case{true, 2}}) {
        SCOPED_TRACE(c.handlerBound);
        // The first pass writes the sensitivity, so without clearing the store the second pass
        // would no longer be a first run.
        settings().DeleteAll();
        engine().app().SetQualityLevel(1);
        bindQualityHandler = c.handlerBound;
        OpenMenu();
        menu().ShowOptionsMenu();
        EXPECT_EQ(Quality().value(), 2);
        EXPECT_EQ(engine().app().qualityLevel(), c.appliedLevel);
        EXPECT_FLOAT_EQ(Slider("Sensitivity").value(), 5.0f);
        EXPECT_FLOAT_EQ(settings().GetFloat(GlobalDefines::KEY_SENSITIVITY), 5.0f);
    }
}

TEST_F(OptionsTest, AChosenQualityIsAppliedStoredAndChosenAgainNextTime) {
    OpenMenu();
    menu().ShowOptionsMenu();
    Quality().SetValue(1);
    EXPECT_EQ(engine().app().qualityLevel(), 1);
    EXPECT_EQ(settings().GetInt(GlobalDefines::KEY_QUAILITY), 1);
    // Moves the live level away from the stored 1, so finding 1 again proves that showing the page
    // reapplies the stored choice.
    engine().app().SetQualityLevel(0);
    menu().Back();
    menu().ShowOptionsMenu();
    EXPECT_EQ(Quality().value(), 1);
    EXPECT_EQ(engine().app().qualityLevel(), 1);
}

TEST_F(OptionsTest, TheMusicSliderIsHeardAtOnceAndSavedWhenThePageIsLeft) {
    OpenMenu();
    menu().ShowOptionsMenu();
    EXPECT_FLOAT_EQ(Slider("MusicSlider").value(), 1.0f);
    Slider("MusicSlider").SetValue(0);
    EXPECT_FLOAT_EQ(Decibels("Music"), -80.0f);
    // The mixer is already silent here while the profile still holds the old volume.
    EXPECT_FLOAT_EQ(SavedMusic(), 1.0f);
    menu().Back();
    EXPECT_FLOAT_EQ(SavedMusic(), 0.0f);
    RestartEngine();
    // The new scene holds just the profile manager, so the volume read below comes from what was
    // saved, not from the menu.
    LoadScene("Boot", [](engine::Scene& s) {
        s.CreateObject("Profile").AddComponent<TowerDefense::Game::GameManager>();
    });
    EXPECT_FLOAT_EQ(SavedMusic(), 0.0f) << "the saved volume survives a restart";
}

TEST_F(OptionsTest, SensitivityAndPostProcessingGoToTheSettingsStore) {
    OpenMenu();
    menu().ShowOptionsMenu();
    Slider("Sensitivity").SetValue(7.5f);
    EXPECT_FLOAT_EQ(settings().GetFloat(GlobalDefines::KEY_SENSITIVITY), 7.5f);
    options().PostProcessingToggle(false);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(settings().GetInt(GlobalDefines::KEY_POSTPROCESSING, -1), 0);
    options().PostProcessingToggle(true);
    EXPECT_EQ(settings().GetInt(GlobalDefines::KEY_POSTPROCESSING, -1), 1);
}

TEST_F(OptionsTest, WithoutAProfileManagerLeavingThePageChangesNothing) {
    OpenMenu();
    menu().ShowOptionsMenu();
    Slider("MusicSlider").SetValue(0.5f);
    // Taken at slider value 0.5. With the manager gone, the later move to 0 must not reach the
    // mixer, where it would read -80 dB.
    const float heard = Decibels("Music");
    engine::DestroyNow(profile().sceneObject());
    Slider("MusicSlider").SetValue(0.0f);
    menu().Back();
    EXPECT_FALSE(Shown("Options"));
    EXPECT_FLOAT_EQ(Decibels("Music"), heard);
}

}  // namespace
