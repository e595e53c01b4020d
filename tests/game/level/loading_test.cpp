// The loading page's background load with its progress display, and the scene loader's two changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilding.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/level/LoadingMenu.h"
#include "game/level/SceneLoader.h"
#include "tests/support/EngineFixture.h"

namespace {

using TowerDefense::UI::LoadingMenu;

// A scene that takes four slices to build, a quarter of it each.
class QuarterBuilding : public engine::SceneBuilding {
public:
    // Each call is one slice whatever the time limit, which keeps the progress predictable. The
    // object appears only in the fourth slice, the one that also reports the building finished.
    bool Continue(engine::Scene& scene, Clock::time_point) override {
        if (++m_slices == 4) scene.CreateObject("Ground");
        return m_slices == 4;
    }
    // Dividing by a float keeps the fraction: one slice gives 0.25, where integer division would
    // give 0 until the end.
    float progress() const override { return m_slices / 4.0f; }

private:
    int m_slices = 0;
};

// Knows a single scene name and hands out a sliced building for it, so a test can watch a load
// halfway. The other scenes are registered with plain builder functions.
class SlowSource : public engine::SceneSource {
public:
    bool Has(const std::string& name) const override { return name == "SlowLevel"; }
    void Build(const std::string&, engine::Scene& scene) override { scene.CreateObject("Ground"); }
    std::unique_ptr<engine::SceneBuilding> StartBuilding(const std::string&) override {
        return std::make_unique<QuarterBuilding>();
    }
};

class LoadingTest : public testing_support::EngineTest {
protected:
    LoadingTest() {
        engine().scenes().SetSource(std::make_shared<SlowSource>());
        engine().scenes().Register("Level1", [](engine::Scene& s) { s.CreateObject("Ground"); });
        engine().scenes().Register("LevelSelect", [](engine::Scene& s) { s.CreateObject("Buttons"); });
    }
    // Loads a menu scene with the loading page in it. Without the slider the page's slider
    // reference stays unset, which is the case without progress display.
    void OpenMenu(bool withSlider) {
        LoadScene("MainMenu", [withSlider](engine::Scene& s) {
            auto& object = s.CreateObject("Loading");
            auto& canvas = object.AddComponent<engine::Canvas>();
            // Starts hidden, so a canvas found shown after Load was opened by Load.
            canvas.SetEnabled(false);
            auto& loading = object.AddComponent<LoadingMenu>();
            loading.canvas = &canvas;
            if (withSlider) loading.loadingSlider = &object.CreateChild("Bar").AddComponent<engine::Slider>();
            loading.loadingProgress = &object.CreateChild("Label").AddComponent<engine::Text>();
        });
        // Lets the menu's components go through their first frame before a test calls Load.
        RunFrames(1);
    }
    LoadingMenu& loading() { return *scene().Find("Loading")->GetComponent<LoadingMenu>(); }
    std::string Label() { return scene().Find("Loading/Label")->GetComponent<engine::Text>()->text; }
};

TEST_F(LoadingTest, ShowsThePageAndTheProgressUntilTheSceneReplacesTheMenu) {
    OpenMenu(true);
    loading().Load("Level1");
    EXPECT_TRUE(scene().Find("Loading")->GetComponent<engine::Canvas>()->shown());
    // The page and its 0% are there as soon as Load returns, before another frame has run.
    EXPECT_EQ(Label(), "Loading... 0%");
    // Built at the end of the first frame, in place at the end of the second.
    RunFrames(1);
    EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
    RunFrames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Level1");
}

TEST_F(LoadingTest, ASceneThatFailsToBuildIsReportedAndTheMenuStays) {
    // The builder throws while the scene is being built, after the name was found, which is a
    // different failure from an unknown scene.
    engine().scenes().Register("Broken",
                               [](engine::Scene&) { throw std::runtime_error("line 3: bad field"); });
    OpenMenu(false);
    // Hides the fixture's member of the same name, so the checks below look only at messages
    // logged from here on.
    engine::LogCapture logs;
    loading().Load("Broken");
    RunSeconds(0.5);
    // The half-built scene never becomes active; the menu is still the current one.
    EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
    EXPECT_TRUE(logs.Contains("Cannot load scene 'Broken': line 3: bad field")) << "the full error is kept";
    EXPECT_TRUE(logs.Contains("[UI] The level Broken could not be loaded: back to the main menu"));
    // Without a navigator there is no window to show it in; that is told too.
    EXPECT_TRUE(logs.Contains("no main menu to show \"The level Broken could not be loaded.\""));
}

TEST_F(LoadingTest, TheLabelFollowsTheLoadEveryTenthOfASecond) {
    OpenMenu(true);
    // Slow frames: each one is a whole poll interval, so every frame of the load is shown.
    loading().Load("SlowLevel");
    // One slice is built per frame and the label runs one frame behind. Two frames show 1/4, four
    // show 3/4, and the fifth puts the level in place, so 100% is not expected on the label.
    RunFrames(2, 0.1f);
    EXPECT_EQ(Label(), "Loading... 25%");
    // The slider takes the fraction itself, 0.25, while the label shows it as a percentage.
    EXPECT_FLOAT_EQ(scene().Find("Loading/Bar")->GetComponent<engine::Slider>()->value(), 0.25f);
    RunFrames(2, 0.1f);
    EXPECT_EQ(Label(), "Loading... 75%");
    RunFrames(1, 0.1f);
    EXPECT_EQ(engine().scenes().activeName(), "SlowLevel");
}

TEST_F(LoadingTest, WhilePausedTheLabelRestsButTheLoadGoesOn) {
    OpenMenu(true);
    // A time scale of 0 holds back the label's polling, which waits in game time, but not the
    // building of the scene.
    engine().time().SetTimeScale(0);
    loading().Load("SlowLevel");
    RunFrames(2);
    EXPECT_EQ(Label(), "Loading... 0%");
    RunSeconds(0.5);
    // The level arrives although the time scale was never restored, so the end of the load must
    // not wait on game time either.
    EXPECT_EQ(engine().scenes().activeName(), "SlowLevel");
}

TEST_F(LoadingTest, WithoutASliderTheSceneLoadsWithoutProgress) {
    OpenMenu(false);
    loading().Load("Level1");
    // Only the outcome is checked, with time to spare, because no progress is shown that could be
    // compared frame by frame.
    RunSeconds(0.5);
    EXPECT_EQ(engine().scenes().activeName(), "Level1");
}

TEST_F(LoadingTest, AMissingSceneIsReportedAndTheMenuStays) {
    OpenMenu(true);
    loading().Load("Nowhere");
    RunSeconds(0.5);
    EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
    EXPECT_TRUE(logs.Contains("Nowhere"));
}

TEST_F(LoadingTest, TheSceneLoaderLoadsItsSceneOrTheActiveOneAgain) {
    LoadScene("Level1", [](engine::Scene& s) {
        s.CreateObject("Loader").AddComponent<TowerDefense::UI::SceneLoader>();
    });
    // The reference turns false once its object is destroyed. That tells a rebuilt scene from an
    // untouched one, since both have the same name and an object called "Loader".
    engine::Ref<engine::SceneObject> first = scene().Find("Loader");
    first->GetComponent<TowerDefense::UI::SceneLoader>()->RestartCurrentScene();
    RunFrames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Level1");
    EXPECT_FALSE(first) << "the scene was built anew";
    EXPECT_NE(scene().Find("Loader"), nullptr);
    // This is the fixture's helper with a name and a builder; the call further down is the
    // component's own LoadScene.
    LoadScene("Menu", [](engine::Scene& s) {
        s.CreateObject("Loader").AddComponent<TowerDefense::UI::SceneLoader>();
    });
    // The test sets no scene name on the component, so this shows where it goes by default.
    scene().Find("Loader")->GetComponent<TowerDefense::UI::SceneLoader>()->LoadScene();
    RunFrames(1);
    EXPECT_EQ(engine().scenes().activeName(), "LevelSelect");
}

}  // namespace
