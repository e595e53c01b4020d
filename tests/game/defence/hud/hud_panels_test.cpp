// The HUD pieces that work through the game UI: the build sidebar and its start-wave button, the tower
// panel of the selected tower, and the build information panel's show and hide.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/base/EventJournal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/defence/hud/build/BuildInfoUI.h"
#include "game/defence/hud/build/BuildSidebar.h"
#include "game/defence/hud/build/TowerSpawnButton.h"
#include "game/defence/hud/build/TowerUI.h"
#include "game/defence/towers/TowerLibrary.h"
#include "tests/game/defence/control/GameUIFixture.h"

namespace {

using control_test::State;
using control_test::Tower;
using TowerDefense::Level::LevelState;
using TowerDefense::UI::HUD::BuildInfoUI;
using TowerDefense::UI::HUD::BuildSidebar;
using TowerDefense::UI::HUD::TowerInfoDisplay;
using TowerDefense::UI::HUD::TowerSpawnButton;
using TowerDefense::UI::HUD::TowerUI;

// Drives the HUD panels through the game UI and checks what the player would see. Buttons ask the
// UI for a change, the UI moves between states such as Normal and Building, and the panels follow.
// MakeSidebar and MakeTowerPanel build their objects inactive, set the references, then activate
// them and run one frame, so that start-up finds everything wired. The event recorder keeps the
// state changes, which lets a test see a state that was passed through within a single call.
class HudPanelsTest : public control_test::GameUITest {
protected:
    // The sidebar over `towers`, with a button template like the shipped one.
    BuildSidebar& MakeSidebar(const std::vector<Tower*>& towers) {
        // The library is filled, prepared by OnAfterLoad and hung on the level manager before the
        // sidebar wakes, because the sidebar takes its towers from the manager.
        for (Tower* tower : towers)
            library.configurations.emplace_back(tower);
        library.OnAfterLoad();
        manager->towerLibrary = &library;
        // The template stays outside the scene and belongs to the fixture. The sidebar holds a
        // plain pointer to it, so it must live as long as buttons may be made from it.
        buttonTemplate = std::make_unique<engine::SceneObject>("SpawnButton");
        buttonTemplate->AddComponent<engine::ScreenRect>();
        auto& button = buttonTemplate->AddComponent<TowerSpawnButton>();
        button.buyButton = &buttonTemplate->AddComponent<engine::Button>();
        // The label is a child of the template, so a copied button brings a label of its own and
        // can show its own price.
        button.buttonText = &buttonTemplate->AdoptChild(std::make_unique<engine::SceneObject>("Price"))
                                 .AddComponent<engine::Text>();
        engine::SceneObject& canvas = scene().CreateObject("Hud", false);
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& start = canvas.CreateChild("StartWaves");
        engine::SceneObject& object = canvas.CreateChild("Sidebar");
        auto& sidebar = object.AddComponent<BuildSidebar>();
        sidebar.towerSpawnButton = buttonTemplate.get();
        sidebar.startWaveButton = &start;
        // Activation comes last: from here on the components may read the fields set above.
        canvas.SetActive(true);
        RunFrames(1);
        return sidebar;
    }
    // Spawned buttons are named after their tower's `towerName`. An unknown name ends in a null
    // dereference, so pass a tower that was given to MakeSidebar.
    TowerSpawnButton& ButtonOf(const std::string& name) {
        return *scene().Find("Hud/Sidebar/" + name)->GetComponent<TowerSpawnButton>();
    }

    // The selected tower's panel with every label and both buttons.
    TowerUI& MakeTowerPanel() {
        engine::SceneObject& object = scene().CreateObject("TowerPanel", false);
        object.AddComponent<engine::Canvas>();
        auto& panel = object.AddComponent<TowerUI>();
        engine::SceneObject& rect = object.CreateChild("Panel");
        panel.panelRectTransform = &rect.AddComponent<engine::ScreenRect>();
        auto& info = rect.AddComponent<TowerInfoDisplay>();
        info.upgradeCost = &rect.CreateChild("UpgradeCost").AddComponent<engine::Text>();
        info.sellPrice = &rect.CreateChild("SellPrice").AddComponent<engine::Text>();
        panel.towerInfoDisplay = &info;
        panel.upgradeDescription = &rect.CreateChild("UpgradeDescription").AddComponent<engine::Text>();
        panel.upgradeButton = &rect.CreateChild("Upgrade").AddComponent<engine::Button>();
        panel.sellButton = &rect.CreateChild("Sell").AddComponent<engine::Button>();
        panel.confirmationButtons.emplace_back(&rect.CreateChild("Confirm"));
        // The UI has to know the panel before a test selects a tower, as SelectTower reaches it
        // through this pointer.
        ui->towerUI = &panel;
        object.SetActive(true);
        RunFrames(1);
        return panel;
    }
    // Showing and hiding is judged by the canvas; the panel's object itself is not looked at.
    bool PanelShown(const TowerUI& panel) { return panel.GetComponent<engine::Canvas>()->enabled(); }
    std::string Label(const std::string& path) {
        return scene().Find("TowerPanel/Panel/" + path)->GetComponent<engine::Text>()->text;
    }
    // Reads the object's own flag, so a button can count as active while the panel's canvas is
    // off.
    bool Active(const std::string& path) { return scene().Find("TowerPanel/Panel/" + path)->activeSelf(); }
    // The state changes of the game UI from record `from` of the recorder on.
    std::vector<std::string> StateChangesFrom(std::size_t from) const {
        // Take the mark from `events.records().size()` before the action. Each change becomes "old
        // new", for example "Building Normal"; records with other names are skipped.
        std::vector<std::string> changes;
        for (std::size_t i = from; i < events.records().size(); ++i)
            if (const engine::EventRecord& r = events.records()[i]; r.name == "stateChanged")
                changes.push_back(r.args.at(0) + " " + r.args.at(1));
        return changes;
    }

    TowerDefense::Towers::Data::TowerLibrary library;
    std::unique_ptr<engine::SceneObject> buttonTemplate;
    engine::EventRecorder events;
};

TEST_F(HudPanelsTest, TheSidebarHasOneButtonPerTowerInLibraryOrder) {
    Tower& gun = MakeTowerTemplate({30}, {15});
    Tower& mortar = MakeTowerTemplate({80}, {40});
    Tower& missile = MakeTowerTemplate({120}, {60});
    // The library order differs from the order of creation and from the order of price, so neither
    // of those could pass by chance.
    BuildSidebar& sidebar = MakeSidebar({&missile, &gun, &mortar});
    std::vector<std::string> order;
    for (TowerSpawnButton* button : sidebar.sceneObject().GetComponentsInChildren<TowerSpawnButton>())
        order.push_back(button->sceneObject().name() + " " + button->buttonText->text);
    EXPECT_EQ(order, (std::vector<std::string>{missile.towerName + " 120", gun.towerName + " 30",
                                               mortar.towerName + " 80"}));
}

TEST_F(HudPanelsTest, WithoutALevelManagerTheSidebarBuildsNothing) {
    // Removes the manager the fixture made, before the sidebar has had a frame to start in.
    engine::DestroyNow(manager->sceneObject());
    engine::SceneObject& object = scene().CreateObject("Sidebar");
    object.AddComponent<BuildSidebar>();
    RunFrames(1);
    EXPECT_TRUE(logs.Contains("[UI] No level manager for tower list"));
    EXPECT_TRUE(object.children().empty());
}

TEST_F(HudPanelsTest, TappingAButtonWhilePlacingAGhostStartsOverWithTheTappedTower) {
    Tower& gun = MakeTowerTemplate({30}, {15});
    Tower& mortar = MakeTowerTemplate({80}, {40});
    MakeSidebar({&gun, &mortar});
    ButtonOf(gun.towerName).OnClick();
    ASSERT_EQ(ui->state(), State::Building);
    // Marked after the first tap, so its change from Normal to Building stays out of the
    // comparison below.
    const std::size_t mark = events.records().size();
    ButtonOf(mortar.towerName).OnClick();
    EXPECT_EQ(ui->state(), State::Building);
    ASSERT_TRUE(ui->currentGhost());
    EXPECT_EQ(ui->currentGhost()->controller(), &mortar);
    // The second tap cancels the first ghost and then starts anew. The final state alone would not
    // show it, since it is Building before and after.
    EXPECT_EQ(StateChangesFrom(mark), (std::vector<std::string>{"Building Normal", "Normal Building"}));

    // Dragging off a button while placing changes nothing; from Normal it places by dragging.
    ButtonOf(gun.towerName).draggedOff.Raise(&gun);
    EXPECT_EQ(ui->currentGhost()->controller(), &mortar);
    ui->CancelGhostPlacement();
    ButtonOf(gun.towerName).draggedOff.Raise(&gun);
    EXPECT_EQ(ui->state(), State::BuildingWithDrag);
}

TEST_F(HudPanelsTest, TheStartWaveButtonEndsTheBuildingPhaseOnceAndThenGoes) {
    // An empty library will do, as the start button does not depend on the towers.
    BuildSidebar& sidebar = MakeSidebar({});
    engine::SceneObject& start = *scene().Find("Hud/StartWaves");
    ASSERT_EQ(manager->levelState(), LevelState::Building);
    EXPECT_TRUE(start.activeSelf());
    sidebar.StartWaveButtonPressed();  // no wave manager here: the level stays spawning
    EXPECT_NE(manager->levelState(), LevelState::Building);
    EXPECT_FALSE(start.activeSelf());
    const LevelState after = manager->levelState();
    // A second press must leave the level state alone, even though the method can still be called
    // with the button gone.
    sidebar.StartWaveButtonPressed();
    EXPECT_EQ(manager->levelState(), after);
    sidebar.AddCurrency(7);
    // The fixture starts with 250, and 250 + 7 = 257.
    EXPECT_EQ(currency().currentCurrency(), 257);
}

TEST_F(HudPanelsTest, TheTowerPanelShowsUpgradeCostAndSellValueAndHidesWhatCannotBeDone) {
    TowerUI& panel = MakeTowerPanel();
    EXPECT_FALSE(PanelShown(panel));
    // Level 0 costs 100 and sells for 50; level 1 costs 150 and sells for 0. Building takes 100
    // from the starting 250 and leaves 150, exactly the price of the upgrade, so the checks below
    // sit on the boundary.
    Tower& prefab = MakeTowerTemplate({100, 150}, {50, 0});
    prefab.levels[1]->levelData->upgradeDescription = "Faster fire";
    Tower* tower = BuildAt(prefab, {1, 1});
    ASSERT_TRUE(tower);
    ASSERT_EQ(currency().currentCurrency(), 150);
    ui->SelectTower(tower);
    EXPECT_TRUE(PanelShown(panel));
    EXPECT_EQ(Label("UpgradeCost"), "150");
    // The level's own sell value is 50; during the building phase the full price of 100 comes back
    // instead.
    EXPECT_EQ(Label("SellPrice"), "100") << "everything paid, while building";
    // The panel prints the description in capitals; the level data holds "Faster fire".
    EXPECT_EQ(Label("UpgradeDescription"), "FASTER FIRE");
    EXPECT_TRUE(Active("Upgrade"));
    EXPECT_TRUE(panel.upgradeButton->interactable);
    EXPECT_TRUE(Active("Sell"));
    EXPECT_FALSE(Active("Confirm"));

    // The upgrade button follows the currency while the panel is open.
    currency().TryPurchase(1);
    EXPECT_FALSE(panel.upgradeButton->interactable);
    currency().AddCurrency(1);
    EXPECT_TRUE(panel.upgradeButton->interactable);

    // Spends the whole 150 and moves the tower to level 1, its last.
    panel.UpgradeButtonClick();
    EXPECT_EQ(tower->currentLevel(), 1);
    EXPECT_FALSE(PanelShown(panel)) << "an upgrade closes the panel";
    manager->BuildingCompleted();  // the waves: selling now returns the level's sell value, 0
    // The upgrade closed the panel, so the tower is selected again to see the labels and buttons
    // worked out for its new level.
    ui->SelectTower(tower);
    EXPECT_FALSE(Active("Upgrade")) << "at the last level";
    EXPECT_EQ(Label("UpgradeCost"), "150") << "keeps its text";
    EXPECT_FALSE(Active("Sell")) << "a tower worth nothing";

    ui->DeselectTower();
    EXPECT_FALSE(PanelShown(panel));
    // Reopened first, so that the check after GameOver proves the closing and not a panel that was
    // already shut.
    ui->SelectTower(tower);
    ui->GameOver();
    EXPECT_FALSE(PanelShown(panel));
}

TEST_F(HudPanelsTest, TheBuildInfoPanelShowsAndHidesWithItsClips) {
    engine::SceneObject& object = scene().CreateObject("BuildInfo", false);
    object.AddComponent<engine::Canvas>();
    auto& clips = object.AddComponent<engine::AnimationPlayer>();
    // Without this a clip could start by itself and blur which state the panel began in.
    clips.playAutomatically = false;
    // Both clips last 0.5 seconds; the waits of 0.6 below go just past their end.
    clips.clips = {{"Show", 0.5f}, {"Hide", 0.5f}};
    object.AddComponent<TowerUI>();
    auto& info = object.AddComponent<BuildInfoUI>();
    info.anim = &clips;
    ui->buildInfoUI = &info;
    object.SetActive(true);
    RunFrames(1);
    Tower& prefab = MakeTowerTemplate({30}, {15});
    using Shown = BuildInfoUI::AnimationState;

    ui->SetToBuildMode(&prefab);
    EXPECT_EQ(info.state(), Shown::Showing);
    EXPECT_TRUE(object.GetComponent<engine::Canvas>()->enabled());
    // Showing becomes Shown once the clip has run out, which takes frames and not just the call.
    RunSeconds(0.6);
    EXPECT_EQ(info.state(), Shown::Shown);
    ui->CancelGhostPlacement();
    EXPECT_EQ(info.state(), Shown::Hiding);
    // No time has passed since the cancel, so the hide clip is still under way. The panel then
    // goes straight to Shown without passing through Showing again.
    ui->SetToBuildMode(&prefab);
    EXPECT_EQ(info.state(), Shown::Shown) << "shown again while hiding: at once";
    ui->CancelGhostPlacement();
    // Left alone this time, the hide clip runs to its end and the state settles at Hidden.
    RunSeconds(0.6);
    EXPECT_EQ(info.state(), Shown::Hidden);
}

}  // namespace
