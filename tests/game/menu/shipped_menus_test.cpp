// The shipped menu, tutorial and level scenes fill every slot the menu components need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/object/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/PauseMenu.h"
#include "game/menu/LevelSelectPages.h"
#include "game/menu/OptionsMenu.h"
#include "game/menu/TowerDefenseMainMenu.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/support/EngineFixture.h"

namespace {

// Loads scenes from the content folder and checks that the references their components rely on are
// filled in. Load() reads a scene by name and keeps it in a list owned by the fixture, then a test
// finds an object by name, takes its component and tests each slot as true or false. Nothing is
// run frame by frame: what is checked is the content as loaded, so these tests fail when a scene
// and the component fields it fills drift apart.
class ShippedMenusTest : public testing_support::EngineTest {
protected:
    engine::Scene& Load(const std::string& name) {
        // Each scene is held by pointer, so the references handed out stay valid when the vector
        // grows, and the scenes live until the test ends.
        scenes.push_back(std::make_unique<engine::Scene>(name));
        folder.LoadScene(name, *scenes.back());
        return *scenes.back();
    }
    engine::content::ContentFolder folder{VORTHANIX_CONTENT_DIR};
    std::vector<std::unique_ptr<engine::Scene>> scenes;
};

TEST_F(ShippedMenusTest, TheMainMenuHasEveryPageAndTheirControls) {
    engine::Scene& menuScene = Load("MainMenu");
    auto* menu = menuScene.Find("Menu")->GetComponent<TowerDefense::UI::HUD::TowerDefenseMainMenu>();
    ASSERT_NE(menu, nullptr);
    // Each slot is reduced to a bool beside its field name, so a failure names the empty slot and
    // the loop still goes on to the others.
    const std::vector<std::pair<const char*, bool>> pages{
        {"StartMenu", bool(menu->StartMenu)},
        {"MainMenu", bool(menu->MainMenu)},
        {"loadingMenu", bool(menu->loadingMenu)},
        {"optionsMenu", bool(menu->optionsMenu)},
        {"levelSelectMenu", bool(menu->levelSelectMenu)},
        {"playerSelection", bool(menu->playerSelection)},
        {"ShopSelectMenu", bool(menu->ShopSelectMenu)},
        {"ModeSelectMenu", bool(menu->ModeSelectMenu)},
        {"huntingLevelsScreen", bool(menu->huntingLevelsScreen)},
        {"defenceLevelsScreen", bool(menu->defenceLevelsScreen)},
        {"modelWindow", bool(menu->modelWindow)},
        {"chestPage", bool(menu->chestPage)},
        {"rewardPage", bool(menu->rewardPage)},
        {"spinPage", bool(menu->spinPage)}};
    for (const auto& [field, set] : pages)
        EXPECT_TRUE(set) << field;
    // A hard stop, because the code below dereferences these four pages.
    ASSERT_TRUE(menu->optionsMenu && menu->levelSelectMenu && menu->huntingLevelsScreen &&
                menu->defenceLevelsScreen);
    const auto& options = *menu->optionsMenu;
    EXPECT_TRUE(options.masterSlider && options.sfxSlider && options.musicSlider);
    EXPECT_TRUE(options.touchSensitivitySlider && options.quailtyDropDown);
    // The three pages are reached through different fields, and the casts to their common base let
    // one list hold them all.
    for (const TowerDefense::UI::LevelSelectPage* page :
         {static_cast<TowerDefense::UI::LevelSelectPage*>(menu->levelSelectMenu.get()),
          static_cast<TowerDefense::UI::LevelSelectPage*>(menu->huntingLevelsScreen.get()),
          static_cast<TowerDefense::UI::LevelSelectPage*>(menu->defenceLevelsScreen.get())}) {
        EXPECT_TRUE(page->selectionPrefab && page->lockPrefab && page->layout && page->backButton);
    }
}

TEST_F(ShippedMenusTest, TheStoryModeTeachesEveryControlInOrder) {
    engine::Scene& story = Load("StoryMode");
    auto* tutorial = story.Find("Tutorial")->GetComponent<_Brisel::TutorialManager>();
    ASSERT_NE(tutorial, nullptr);
    const auto& type = *engine::reflect::TypeRegistry::Get().TypeOf(*tutorial);
    // The list is looked up by its field name and then cast without a check, so renaming the field
    // or changing its element type means changing this test too.
    const auto order = engine::reflect::FindField(type, tutorial, "tutorialOrderList");
    using Step = _Brisel::TutorialStep;
    // The whole vector is compared, so a missing, extra or swapped step fails as well as a wrong
    // one.
    EXPECT_EQ(*static_cast<const std::vector<Step>*>(order.address),
              (std::vector<Step>{Step::Joystick, Step::DodgeR, Step::DodgeL, Step::Jump, Step::Fly,
                                 Step::Sprint, Step::Melee, Step::FireBtn, Step::FireMode}));
    // The list holds the addresses of the slots, not their contents; the check dereferences once
    // to ask whether the slot is filled.
    for (const auto* slot :
         {&tutorial->JumpBtn, &tutorial->FlyBtn, &tutorial->SprintBtn, &tutorial->MeleeBtn,
          &tutorial->FireBtn, &tutorial->FireModeBtn, &tutorial->container, &tutorial->notificationPopup,
          &tutorial->gameplayUI, &tutorial->instructionBoard, &tutorial->startTutorialBtn,
          &tutorial->finishTutorialBtn, &tutorial->animationContainer})
        EXPECT_TRUE(*slot);
    EXPECT_TRUE(tutorial->instructionText && tutorial->notificationText && tutorial->animator);
}

TEST_F(ShippedMenusTest, EveryLevelSceneHasAPausePanel) {
    // The levels are listed by hand, so a new level scene is covered only once its name is added
    // here.
    for (const char* level : {"Level1", "Level2", "Level3", "Level4", "Level5", "Hunt1", "Hunt2", "Hunt3",
                              "Defence1", "Defence2", "Defence3"}) {
        engine::SceneObject* object = Load(level).Find("PauseMenu");
        // The assertion guards the dereference on the next line and ends the test at the first
        // level without the object, naming that level.
        ASSERT_NE(object, nullptr) << level;
        const auto* pause = object->GetComponent<TowerDefense::UI::PauseMenu>();
        ASSERT_NE(pause, nullptr) << level;
        EXPECT_TRUE(pause->PauseMenuScreen && pause->levelSelectConfirmButton && pause->restartConfirmButton)
            << level;
    }
}

}  // namespace
