// Level props: the enabler that shows the chosen dragon.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "game/level/ObjectEnabler.h"
#include "tests/support/EngineFixture.h"

namespace {

// The chosen index is read from the settings while StartLevel runs, so a test must store it before
// that call.
class LevelPropsTest : public testing_support::EngineTest {
protected:
    // Three inactive dragons and an enabler over them; the third dragon starts active when `thirdActive`.
    std::vector<engine::SceneObject*> StartLevel(bool thirdActive = false) {
        std::vector<engine::SceneObject*> dragons;
        for (const char* name : {"Ember", "Frost", "Storm"})
            dragons.push_back(&scene().CreateObject(name, false));
        // Index 2 is never the chosen one in these tests, so its state shows whether the enabler
        // touches the others.
        dragons[2]->SetActive(thirdActive);
        auto& enabler = scene().CreateObject("DragonEnabler").AddComponent<ObjectEnabler>();
        enabler.SettingsKeyOfTheObject = "SelectedDragon";
        for (auto* dragon : dragons)
            enabler.ObjectsToEnable.emplace_back(dragon);
        // The enabler makes its choice within this frame; before it the dragons are as created.
        RunFrames(1);
        return dragons;
    }
    static std::vector<bool> Shown(const std::vector<engine::SceneObject*>& dragons) {
        std::vector<bool> shown;
        for (auto* dragon : dragons)
            shown.push_back(dragon->activeSelf());
        return shown;
    }
};

TEST_F(LevelPropsTest, WithNothingStoredTheFirstDragonIsShown) {
    // A missing setting acts as index 0.
    EXPECT_EQ(Shown(StartLevel()), (std::vector<bool>{true, false, false}));
}

TEST_F(LevelPropsTest, TheStoredIndexChoosesTheDragonAndOthersKeepTheirState) {
    engine().settings().SetInt("SelectedDragon", 1);
    // Index 1 switches Frost on. Storm was already active and stays so: the enabler activates its
    // choice but hides nothing, hence two shown.
    EXPECT_EQ(Shown(StartLevel(true)), (std::vector<bool>{false, true, true}));
}

TEST_F(LevelPropsTest, AnIndexOutsideTheListShowsNothing) {
    // With three dragons the valid indices are 0 to 2, so 3 is the first one past the end and -1
    // lies just below the start. Each pass makes new dragons and checks only those.
    for (int index : {3, -1}) {
        SCOPED_TRACE(index);
        engine().settings().SetInt("SelectedDragon", index);
        EXPECT_EQ(Shown(StartLevel()), (std::vector<bool>{false, false, false}));
    }
}

}  // namespace
