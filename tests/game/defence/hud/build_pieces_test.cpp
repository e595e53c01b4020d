// The sidebar's spawn buttons (price, icon, affordability, drag-off), the tower information block and the
// range markers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/defence/hud/build/RadiusVisualizerController.h"
#include "game/defence/hud/build/TowerInfoDisplay.h"
#include "game/defence/hud/build/TowerSpawnButton.h"
#include "game/defence/towers/SlowAffector.h"
#include "tests/game/defence/towers/TowerFixture.h"

namespace {

using TowerDefense::UI::RadiusVisualizerController;
using TowerDefense::UI::HUD::TowerInfoDisplay;
using TowerDefense::UI::HUD::TowerSpawnButton;
using towers_test::Tower;

// Checks three pieces of the build HUD against real towers, levels and currency. The fixture wires
// up by hand what a scene template would provide: a spawn button with its labels, levels made of
// slowing fields, and a marker controller with its ring. Spawn buttons follow the level manager's
// currency and raise events for taps and drags, the information block writes a tower's figures
// into text labels, and the markers are attached to the selected tower and reused for the next
// one.
constexpr engine::Color kAffordable{1, 1, 1, 1};
constexpr engine::Color kTooDear{1, 0, 0, 1};

class BuildPiecesTest : public towers_test::TowerTest {
protected:
    // A spawn button as the sidebar's template makes it: a 200 x 100 button at the canvas's lower-left.
    TowerSpawnButton& MakeButton() {
        engine::SceneObject& canvas = scene().CreateObject("Sidebar");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& object = canvas.CreateChild("Button");
        auto& rect = object.AddComponent<engine::ScreenRect>();
        // With anchors and pivot all at zero, the button covers x from 0 to 200 and y from 0 to
        // 100, so the drag test can give plain pixel positions.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.size = {200, 100};
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<TowerSpawnButton>();
        button.buyButton = &object.AddComponent<engine::Button>();
        button.buttonText = &object.CreateChild("Price").AddComponent<engine::Text>();
        button.towerIcon = &object.CreateChild("Icon").AddComponent<engine::Image>();
        button.energyIcon = &object.CreateChild("Energy").AddComponent<engine::Image>();
        // Two colours that cannot be confused, so a test can tell from the icon alone which of
        // them was applied.
        button.energyDefaultColor = kAffordable;
        button.energyInvalidColor = kTooDear;
        return button;
    }

    // A level whose affectors are slowing fields of these radii (a colour each), on children of the level.
    engine::SceneObject& MakeFieldsLevel(const std::vector<float>& radii, int cost = 10) {
        engine::SceneObject& level = MakeBareLevelTemplate(MakeLevelData(cost, cost / 2, 100));
        for (std::size_t i = 0; i < radii.size(); ++i) {
            // The level adopts the field as a child, so the field is part of the template and
            // comes along with each tower made from it.
            engine::SceneObject& field = level.AdoptChild(std::make_unique<engine::SceneObject>("Field"));
            auto& sphere = field.AddComponent<engine::SphereCollider>();
            sphere.SetTrigger(true);
            sphere.SetRadius(radii[i]);
            auto& targetter = field.AddComponent<towers_test::Targetter>();
            // The targetter needs its collider and the affector its targetter, so the three are
            // linked in this order.
            targetter.attachedCollider = &sphere;
            auto& slow = field.AddComponent<TowerDefense::Affectors::SlowAffector>();
            slow.towerTargetter = &targetter;
            // Red grows by 0.1 with each field, which lets a test tell from a marker's colour
            // which field it belongs to: the third has 0.3.
            slow.radiusEffectColor = {0.1f * static_cast<float>(i + 1), 0, 1, 1};
        }
        return level;
    }

    RadiusVisualizerController& MakeMarkers() {
        // The ring serves as a prefab and is not created in the scene. The fixture owns it,
        // because the controller is only given a plain pointer.
        marker = std::make_unique<engine::SceneObject>("Ring");
        marker->AddComponent<engine::ShapeRenderer>().shape = engine::Shape::Ring;
        auto& markers = scene().CreateObject("Markers").AddComponent<RadiusVisualizerController>();
        markers.radiusVisualizerPrefab = marker.get();
        return markers;
    }

    std::unique_ptr<engine::SceneObject> marker;
};

// Checks the button at 99, 100 and 50 against a price of 100, always with the icon's colour and
// the usable state together.
TEST_F(BuildPiecesTest, ASpawnButtonShowsThePriceAndIconAndIsUsableExactlyWhileTheTowerCanBePaid) {
    engine::SceneObject& prefab = MakeTowerTemplate("Cannon", {100, 150}, {100, 200});
    prefab.GetComponent<Tower>()->levels.front()->levelData->icon = "diamond-red";
    // Adds the difference to 99, so the test does not depend on what the fixture starts with.
    manager->currency()->AddCurrency(99 - manager->currency()->currentCurrency());
    TowerSpawnButton& button = MakeButton();
    button.InitializeButton(*prefab.GetComponent<Tower>());
    EXPECT_EQ(button.buttonText->text, "100");
    EXPECT_EQ(button.towerIcon->picture, "diamond-red");
    // Already right after the set-up, before the currency has changed even once.
    EXPECT_FALSE(button.buyButton->interactable);
    EXPECT_EQ(button.energyIcon->color, kTooDear);

    // Exactly the price is enough.
    manager->currency()->AddCurrency(1);
    EXPECT_TRUE(button.buyButton->interactable);
    EXPECT_EQ(button.energyIcon->color, kAffordable);
    // Falls back to 50, so the button must follow spending as well as earning.
    manager->currency()->TryPurchase(50);
    EXPECT_FALSE(button.buyButton->interactable);
    EXPECT_EQ(button.energyIcon->color, kTooDear);
}

TEST_F(BuildPiecesTest, ASpawnButtonWithoutLevelsOrLevelManagerSaysWhatIsMissing) {
    engine::SceneObject& bare = MakeTowerTemplate("Empty", std::vector<engine::SceneObject*>{});
    TowerSpawnButton& button = MakeButton();
    button.InitializeButton(*bare.GetComponent<Tower>());
    EXPECT_TRUE(logs.Contains("[Tower Spawn Button] No level data for tower"));

    // The second button is made after the level manager has gone, so it finds no currency to
    // follow.
    engine::DestroyNow(manager->sceneObject());
    TowerSpawnButton& orphan = MakeButton();
    orphan.InitializeButton(*MakeTowerTemplate("Cannon", {500}, {100}).GetComponent<Tower>());
    EXPECT_TRUE(logs.Contains("[Tower Spawn Button] No level manager to get currency object"));
    // The tower costs 500, yet the button stays usable: without a currency its price is never
    // compared with anything.
    EXPECT_TRUE(orphan.buyButton->interactable) << "never changed without a currency";
}

TEST_F(BuildPiecesTest, ClickingRaisesTappedAndEveryDragMovementOutsideTheButtonRaisesDraggedOff) {
    Tower& tower = *MakeTowerTemplate("Cannon", {10}, {100}).GetComponent<Tower>();
    TowerSpawnButton& button = MakeButton();
    button.InitializeButton(tower);
    std::vector<std::string> raised;
    button.buttonTapped.Add(this, [&](Tower* t) { raised.push_back("tapped " + t->towerName); });
    button.draggedOff.Add(this, [&](Tower* t) { raised.push_back("dragged off " + t->towerName); });
    RunFrames(1);
    button.OnClick();
    button.OnDrag({.position = {150, 50}});  // inside its 200 x 100 pixels
    // Outside, since 250 is past the width of 200. The next position is outside too and raises the
    // event again: it is not limited to once per drag.
    button.OnDrag({.position = {250, 50}});
    button.OnDrag({.position = {300, 400}});
    EXPECT_EQ(raised,
              (std::vector<std::string>{"tapped Cannon", "dragged off Cannon", "dragged off Cannon"}));
}

// Gives the information block a text label for every field it writes.
class TowerInfoTest : public BuildPiecesTest {
protected:
    TowerInfoTest() {
        engine::SceneObject& object = scene().CreateObject("Info");
        info = &object.AddComponent<TowerInfoDisplay>();
        // Loops over the addresses of the pointer members, so that each one is set to a label of
        // its own.
        for (auto* label : {&info->towerName, &info->description, &info->dps, &info->level, &info->health,
                            &info->dimensions, &info->upgradeCost, &info->sellPrice, &info->effects})
            *label = &object.CreateChild("Label").AddComponent<engine::Text>();
    }
    TowerInfoDisplay* info = nullptr;
};

// Shows the same tower at its first level and again after the upgrade, where some figures change
// and others keep their text.
TEST_F(TowerInfoTest, TheBlockShowsTheLevelsFiguresInTheirFormats) {
    engine::SceneObject& first = MakeLevelTemplate(MakeLevelData(100, 50, 100), 1);
    engine::SceneObject& second = MakeFieldsLevel({4}, 150);
    first.GetComponent<towers_test::TowerLevel>()->levelData->description = "<b>Fires</b> shells";
    Tower& tower = Buy(MakeTowerTemplate("Cannon", {&first, &second}));
    tower.dimensions = {2, 1};
    // 12.345 damage a shot, one shot a second.
    AttackOf(tower).projectile->GetComponent<ActionGameFramework::Health::Damager>()->damage = 12.345f;
    tower.configuration.SetHealth(75.5f);
    info->Show(tower);
    EXPECT_EQ(info->towerName->text, "Cannon");
    EXPECT_EQ(info->description->text, "<b>Fires</b> shells");
    // 12.345 a shot at one shot a second, rounded to two decimals.
    EXPECT_EQ(info->dps->text, "12.35");
    EXPECT_EQ(info->health->text, "75.5/100");
    // Levels are counted from 0 in the code and from 1 on the label.
    EXPECT_EQ(info->level->text, "1");
    EXPECT_EQ(info->dimensions->text, "2, 1");
    // The price of the next level, not of the one shown.
    EXPECT_EQ(info->upgradeCost->text, "150");
    EXPECT_EQ(info->sellPrice->text, "100") << "a full refund while building";

    ASSERT_TRUE(tower.UpgradeTower());
    info->Show(tower);
    EXPECT_EQ(info->level->text, "2");
    EXPECT_EQ(info->upgradeCost->text, "150") << "the last level keeps the text it had";
    EXPECT_EQ(info->effects->text, "<b>Slow Factor:</b> 0.5");
    // The second level has a slowing field and no attack, so its damage is written as zero instead
    // of keeping 12.35.
    EXPECT_EQ(info->dps->text, "0.00");

    // The tower has levels 0 and 1, so index 2 must be ignored and the label stays at 2.
    info->Show(tower, 2);  // beyond the last level: nothing changes
    EXPECT_EQ(info->level->text, "2");
}

// Goes from a tower with three ranges to one with two, to see what becomes of the marker that is
// left over.
TEST_F(BuildPiecesTest, MarkersFollowTheRangesOfTheSelectedTowerAndSurplusOnesStayUntilHidden) {
    RadiusVisualizerController& markers = MakeMarkers();
    markers.radiusVisualizerHeight = 0.05f;
    Tower& three = Buy(MakeTowerTemplate("Three", {&MakeFieldsLevel({2, 3, 4})}), {1, 1});
    Tower& two = Buy(MakeTowerTemplate("Two", {&MakeFieldsLevel({5, 6})}), {4, 4});

    markers.SetupRadiusVisualizers(three);
    ASSERT_EQ(markers.radiusVisualizers().size(), 3u);
    engine::SceneObject& third = *markers.radiusVisualizers()[2];
    EXPECT_EQ(third.transform().parent(), &three.transform());
    // The scale is the diameter: a radius of 4 gives 8, and the radius of 6 below gives 12.
    EXPECT_FLOAT_EQ(third.transform().localScale().x, 8);
    EXPECT_FLOAT_EQ(third.transform().localPosition().y, 0.05f);
    EXPECT_FLOAT_EQ(third.GetComponent<engine::ShapeRenderer>()->color.r, 0.3f);

    markers.SetupRadiusVisualizers(two);
    ASSERT_EQ(markers.radiusVisualizers().size(), 3u) << "markers are reused, never dropped";
    EXPECT_EQ(markers.radiusVisualizers()[0]->transform().parent(), &two.transform());
    EXPECT_FLOAT_EQ(markers.radiusVisualizers()[1]->transform().localScale().z, 12);
    EXPECT_TRUE(third.activeSelf());
    // Setting up the second tower touches just the two markers it needs. A caller that wants the
    // surplus one gone has to hide the markers first.
    EXPECT_EQ(third.transform().parent(), &three.transform()) << "the third marker is left as it was";

    markers.HideRadiusVisualizers();
    for (const auto& shown : markers.radiusVisualizers()) {
        EXPECT_FALSE(shown->activeSelf());
        // Hiding also moves the markers back under the controller, so they no longer depend on the
        // tower they were shown on.
        EXPECT_EQ(shown->transform().parent(), &markers.transform());
    }
}

// A marker is a child of its tower and goes with it, so the controller's list can hold one that no
// longer exists.
TEST_F(BuildPiecesTest, AMarkerLostWithATowerThatWentIsMadeAgain) {
    RadiusVisualizerController& markers = MakeMarkers();
    Tower& first = Buy(MakeTowerTemplate("First", {&MakeFieldsLevel({2})}), {1, 1});
    markers.SetupRadiusVisualizers(first);
    // Sold without hiding the markers first, which is what takes the marker away with the tower.
    first.Sell();
    RunFrames(1);
    Tower& second = Buy(MakeTowerTemplate("Second", {&MakeFieldsLevel({3})}), {2, 2});
    markers.SetupRadiusVisualizers(second);
    // Must hold before the next line, which goes through the pointer.
    ASSERT_TRUE(markers.radiusVisualizers()[0]);
    EXPECT_EQ(markers.radiusVisualizers()[0]->transform().parent(), &second.transform());
}

}  // namespace
