// The dragon roster: browsing, unlocking with coins or gems, upgrades, choosing the dragon to play, and the
// level's weapon switch that follows the chosen rarity.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/economy/ObjectSelector.h"
#include "game/economy/WeaponEnable.h"
#include "tests/game/economy/MenuFixture.h"

namespace {

// One row describes a dragon for OpenRoster. byCoins chooses the wallet that pays the price, coins
// or gems, and rarity is compared by exact spelling, including its case.
struct DragonSpec {
    const char* name;
    bool byCoins;
    int price;
    const char* rarity;
    int weapons;
};

// The fixture builds a roster panel from a short table of dragons. Tests browse and press through
// the roster's methods and then compare the shown models, the marker objects, the wallets and the
// stored settings.
class RosterTest : public testing_support::MenuTest {
protected:
    // A roster of the given dragons (each with its own stats record priced 500) in the menu scene.
    void OpenRoster(const std::vector<DragonSpec>& dragons) {
        // The list is captured by value, so the callback does not depend on how long the caller's
        // temporary list lives.
        LoadMenu([this, dragons](engine::Scene& s, engine::SceneObject& root) {
            engine::SceneObject& panel = s.CreateObject("Roster");
            panel.SetParent(&root, false);
            roster = &panel.AddComponent<ObjectSelector>();
            // This name is the base of the stored keys: the chosen index is kept under
            // "SelectedDragon" and the ownership of dragon 1 under "LockedSelectedDragon1".
            roster->ObjectName = "SelectedDragon";
            roster->mainMenu = menu;
            roster->modelWindow = window;
            const auto label = [&s, &panel](const char* name) {
                engine::SceneObject& object = s.CreateObject(name);
                object.SetParent(&panel, false);
                return &object.AddComponent<engine::Text>();
            };
            const auto marker = [&s, &panel](const char* name) {
                engine::SceneObject& object = s.CreateObject(name);
                object.SetParent(&panel, false);
                return &object;
            };
            roster->UnlockPlayerText = label("Price");
            roster->UpgradePriceText = label("UpgradePrice");
            roster->ObjectNameText = label("Name");
            roster->ObjectRuleText = label("Rule");
            roster->totalDamageText = label("Damage");
            roster->UnlockPlayerBtn = marker("Unlock");
            roster->PlayBtn = marker("Play");
            roster->UpgradeBtn = marker("Upgrade");
            roster->meleeAbility = marker("Melee");
            roster->fireballAbility = marker("Fireball");
            roster->firebreathAbility = marker("Firebreath");
            for (const DragonSpec& d : dragons) {
                // The records are held by unique_ptr because the entries keep plain pointers to
                // them. Growing the vector moves the owners but leaves the records where they are.
                auto& stats = records.emplace_back(std::make_unique<ObjectUpgrades>());
                stats->upgradePrice = 500;
                ObjectToSelect entry;
                // The models start hidden, so a visible one has been switched on by the roster.
                entry.ObjectToSelectInGame = &s.CreateObject(d.name, false);
                entry.ObjectNames = d.name;
                entry.UnlockByCoins = d.byCoins;
                entry.ObjectUnlockPrice = d.price;
                entry.UpgradeStats = stats.get();
                entry.ObjecatRule = d.rarity;
                entry.weaponsUnlocked = d.weapons;
                roster->Object.push_back(entry);
            }
        });
    }
    // The three dragons cover the cases the tests need: a free one, one for 1000 coins and one for
    // 50 gems, with the three rarities in rising order.
    void OpenThree() {
        OpenRoster({{"Ember", true, 0, "Common", 1},
                    {"Frost", true, 1000, "Rare", 2},
                    {"Storm", false, 50, "Legendry", 3}});
    }
    // The whole pattern is returned, so a test sees a model left on by mistake as well as the one
    // that should be visible.
    std::vector<bool> ModelsShown() const {
        std::vector<bool> shown;
        for (const ObjectToSelect& d : roster->Object)
            shown.push_back(d.ObjectToSelectInGame->activeSelf());
        return shown;
    }
    bool Shown(const engine::Ref<engine::SceneObject>& object) const { return object->activeSelf(); }
    // The default of -1 tells a key that was never written from a stored 0, which is a valid index
    // and rarity.
    int Stored(const std::string& key) { return engine().settings().GetInt(key, -1); }

    ObjectSelector* roster = nullptr;
    std::vector<std::unique_ptr<ObjectUpgrades>> records;
};

// From the last index 2 the next is 0, and from 0 the previous is 2. The model and the name must
// move together with the index.
TEST_F(RosterTest, BrowsingWrapsAroundBothWays) {
    OpenThree();
    roster->SelectButton(2);
    roster->ShowNextObject();
    EXPECT_EQ(roster->browsedIndex(), 0);
    EXPECT_EQ(ModelsShown(), (std::vector<bool>{true, false, false}));
    roster->ShowPreviousObject();
    EXPECT_EQ(roster->browsedIndex(), 2);
    EXPECT_EQ(ModelsShown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(roster->ObjectNameText->text, "Storm");
}

TEST_F(RosterTest, ARosterOfOneStaysOnItsDragon) {
    // With a single entry, next and previous both lead back to index 0. The old and the new model
    // are the same object, so hiding the old one after showing the new one would leave nothing
    // visible.
    OpenRoster({{"Ember", true, 0, "Common", 1}});
    roster->ShowNextObject();
    roster->ShowPreviousObject();
    EXPECT_EQ(roster->browsedIndex(), 0);
    EXPECT_EQ(ModelsShown(), (std::vector<bool>{true}));
}

TEST_F(RosterTest, AFreshInstallOwnsOnlyTheFirstDragon) {
    OpenThree();
    // The first dragon is marked as owned in the settings by opening the roster, without a
    // purchase.
    EXPECT_EQ(Stored("LockedSelectedDragon0"), 1);
    EXPECT_TRUE(Shown(roster->PlayBtn));
    EXPECT_FALSE(Shown(roster->UnlockPlayerBtn));
    // For a dragon not yet owned, play and upgrade give way to the unlock button and its price.
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        roster->SelectButton(index);
        EXPECT_FALSE(Shown(roster->PlayBtn));
        EXPECT_FALSE(Shown(roster->UpgradeBtn));
        EXPECT_TRUE(Shown(roster->UnlockPlayerBtn));
        EXPECT_TRUE(roster->UnlockPlayerText->sceneObject().activeSelf());
    }
}

TEST_F(RosterTest, BrowsingStartsAtTheChosenDragonSoThePanelMatchesTheModel) {
    // The choice has to be stored before the scene loads, because the roster takes its starting
    // index from it.
    engine().settings().SetInt("SelectedDragon", 2);
    OpenThree();
    EXPECT_EQ(roster->browsedIndex(), 2);
    EXPECT_EQ(ModelsShown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(roster->ObjectNameText->text, "Storm");
    // The first dragon is marked as owned even when browsing starts at another one.
    EXPECT_EQ(Stored("LockedSelectedDragon0"), 1);
}

TEST_F(RosterTest, AChosenIndexOutsideTheRosterStartsAtTheFirstDragon) {
    // Valid indexes are 0 to 2. A stored 7 must not be used to reach into the list, so the roster
    // falls back to 0.
    engine().settings().SetInt("SelectedDragon", 7);
    OpenThree();
    EXPECT_EQ(roster->browsedIndex(), 0);
    EXPECT_EQ(ModelsShown(), (std::vector<bool>{true, false, false}));
}

TEST_F(RosterTest, UnlockingTakesThePriceFromTheDragonsWallet) {
    OpenThree();
    // The balances differ from the prices so that both subtractions show: 1200 - 1000 leaves 200
    // coins and 60 - 50 leaves 10 gems.
    profile().SetCoinsCurrency(1200);
    profile().SetGemsCurrency(60);
    int unlocks = 0;
    roster->OnObjectUnlock.AddHandler(this, [&unlocks] { ++unlocks; });
    roster->SelectButton(1);
    roster->UnlockPlayer();
    roster->SelectButton(2);
    roster->UnlockPlayer();
    EXPECT_EQ(profile().coinsCurrency(), 200);
    EXPECT_EQ(profile().gemsCurrency(), 10);
    EXPECT_EQ(Stored("LockedSelectedDragon1"), 1);
    EXPECT_EQ(Stored("LockedSelectedDragon2"), 1);
    EXPECT_TRUE(Shown(roster->PlayBtn));
    EXPECT_EQ(unlocks, 2);
}

TEST_F(RosterTest, AGemPriceThePlayerCannotAffordSpeaksOfGoldAndChangesNothing) {
    OpenThree();
    profile().SetCoinsCurrency(5000);
    // One gem short of the price of 50. The 5000 coins must not step in for the missing gem, and
    // the message speaks of gold for either currency.
    profile().SetGemsCurrency(49);
    roster->SelectButton(2);
    roster->UnlockPlayer();
    EXPECT_EQ(CurrentPage(), window);
    EXPECT_EQ(WindowTexts(), "Warning | You do not have Enough Gold to purchase this item. | Shop | Back");
    EXPECT_EQ(profile().gemsCurrency(), 49);
    EXPECT_EQ(profile().coinsCurrency(), 5000);
    // The missing key shows that the refused purchase wrote nothing, not even a zero.
    EXPECT_EQ(Stored("LockedSelectedDragon2"), -1);
}

TEST_F(RosterTest, TheNotEnoughMessageLeadsToTheShopAndAnAnswerClearsBothButtons) {
    OpenThree();
    roster->SelectButton(1);
    // No balance is set here, so the test relies on a new profile holding less than the 1000 coins
    // that Frost costs.
    roster->UnlockPlayer();
    accept->onClick.Invoke();
    EXPECT_EQ(CurrentPage(), shopPage);
    // Both buttons must be emptied by either answer. The window is shared, so a handler left
    // behind would run with the next question.
    EXPECT_EQ(accept->onClick.handlerCount(), 0u);
    EXPECT_EQ(decline->onClick.handlerCount(), 0u);
    // The question left the history: going back from the shop returns to the roster.
    menu->Back();
    EXPECT_EQ(CurrentPage(), startPage);
}

TEST_F(RosterTest, AnUpgradeOf500From700CoinsLeaves200AndDoublesThePrice) {
    OpenThree();
    // 700 coins pay the first price of 500 and leave 200, and the next step costs 1000.
    profile().SetCoinsCurrency(700);
    int upgrades = 0;
    roster->OnObjectUpgrade.AddHandler(this, [&upgrades] { ++upgrades; });
    roster->UpGradeObject();
    const ObjectUpgrades& stats = *records[0];
    EXPECT_EQ(profile().coinsCurrency(), 200);
    EXPECT_EQ(roster->UpgradePriceText->text, "Upgrade  1000");
    // One step raises several values of the record at once, such as health from 100 to 105. The
    // damage is also shown on the panel, without decimals for a whole number.
    EXPECT_EQ(stats.health, 105);
    EXPECT_EQ(stats.attack, 60);
    EXPECT_EQ(stats.damage, 35);
    EXPECT_EQ(stats.defense, 65);
    EXPECT_EQ(stats.magicDefense, 10);
    EXPECT_EQ(stats.upgradeIndex(), 1);
    EXPECT_EQ(roster->totalDamageText->text, "35");
    EXPECT_EQ(upgrades, 1);
    // The log says False after a step that leaves the dragon short of full, and True after the
    // last one.
    EXPECT_TRUE(logs.Contains("False"));
}

TEST_F(RosterTest, TooFewCoinsForAnUpgradeChangesNothing) {
    OpenThree();
    // One coin below the price is the closest case that must be refused. The wallet and the record
    // both stay as they were.
    profile().SetCoinsCurrency(499);
    roster->UpGradeObject();
    EXPECT_EQ(profile().coinsCurrency(), 499);
    EXPECT_EQ(records[0]->health, 100);
    EXPECT_EQ(WindowTexts(), "Warning | You do not have Enough Gold to purchase this item. | Shop | Back");
}

TEST_F(RosterTest, TheLastStepMakesTheDragonFullAndFurtherUpgradesCostNothing) {
    OpenThree();
    // Two steps cost 500 + 1000 = 1500, so 5000 coins become 3500. The second step reaches the
    // limit, and the price text changes to FULL.
    records[0]->maxUpgrades = 2;
    profile().SetCoinsCurrency(5000);
    roster->UpGradeObject();
    roster->UpGradeObject();
    EXPECT_TRUE(records[0]->FullyUpgraded);
    EXPECT_EQ(profile().coinsCurrency(), 3500);
    EXPECT_EQ(roster->UpgradePriceText->text, "FULL");
    EXPECT_TRUE(logs.Contains("True"));

    // A press on a full dragon is answered with a different message, and neither the coins nor the
    // health of 110 changes.
    roster->UpGradeObject();
    EXPECT_EQ(profile().coinsCurrency(), 3500);
    EXPECT_EQ(records[0]->health, 110);
    EXPECT_EQ(WindowTexts(), "Attention | You have fully Upgraded this item | Ok | Back");
}

TEST_F(RosterTest, StoredStatKeysOverrideTheRecord) {
    // The values are stored before the roster opens, since they are taken over while it starts.
    // The fraction must survive into the text, unlike the whole numbers of the upgrade test.
    engine().settings().SetFloat("damage", 32.5f);
    engine().settings().SetInt("upgradeindex", 3);
    OpenThree();
    EXPECT_EQ(roster->totalDamageText->text, "32.5");
    EXPECT_EQ(records[0]->upgradeIndex(), 3);
}

// Looking at a dragon is enough to store its rarity; it need not be owned or chosen. Common, Rare
// and Legendry are stored as 0, 1 and 2, and a higher rarity adds an ability to those below it.
TEST_F(RosterTest, RarityIsStoredForEveryBrowsedDragonAndSetsTheAbilities) {
    OpenThree();
    struct Case {
        int index;
        int royality;
        bool fireball, firebreath;
    };
    for (const Case c : {Case{0, 0, false, false}, Case{1, 1, true, false}, Case{2, 2, true, true}}) {
        SCOPED_TRACE(c.index);
        roster->SelectButton(c.index);
        EXPECT_EQ(Stored("Royality"), c.royality);
        EXPECT_TRUE(Shown(roster->meleeAbility));
        EXPECT_EQ(Shown(roster->fireballAbility), c.fireball);
        EXPECT_EQ(Shown(roster->firebreathAbility), c.firebreath);
    }
}

TEST_F(RosterTest, AnUnknownRarityLeavesTheStoredOneAndTheIndicators) {
    // "legendry" in lower case does not match the known spelling. The second dragon therefore
    // leaves the 1 and the fireball marker that Ember's Rare has set.
    OpenRoster({{"Ember", true, 0, "Rare", 1}, {"Odd", true, 0, "legendry", 1}});
    roster->ShowNextObject();
    EXPECT_EQ(Stored("Royality"), 1);
    EXPECT_TRUE(Shown(roster->fireballAbility));
    EXPECT_FALSE(Shown(roster->firebreathAbility));
}

TEST_F(RosterTest, ChoosingStoresIndexWeaponsAndRarity) {
    OpenThree();
    roster->SelectButton(1);
    roster->SelectPlayerToPlay();
    // Browsing goes 2, 0, 1 and so overwrites the stored rarity on the way. Back at Frost, the
    // final choice must leave index, weapon count and rarity all describing the same dragon.
    roster->SelectButton(2);
    roster->ShowNextObject();
    roster->ShowNextObject();
    roster->SelectPlayerToPlay();
    EXPECT_EQ(Stored("SelectedDragon"), 1);
    EXPECT_EQ(Stored("weaponsUnlocked"), 2);
    EXPECT_EQ(Stored("Royality"), 1);
}

// These tests need no roster: the stored rarity is the one link between the menu and the level, so
// the fixture writes it directly.
class WeaponSwitchTest : public testing_support::EngineTest {
protected:
    // A switch over three attack buttons (only the first shown) for the stored rarity.
    WeaponEnable& StartLevel(int royality) {
        // The rarity is written before the component exists, because it is read when the level
        // starts.
        engine().settings().SetInt("Royality", royality);
        auto& weapons = scene().CreateObject("Weapons").AddComponent<WeaponEnable>();
        for (const char* name : {"Melee", "Fireball", "Breath"}) {
            // The list is empty just for the first name, so Melee is created visible and the other
            // two hidden.
            buttons.push_back(&scene().CreateObject(name, buttons.empty()));
            weapons.weaponsButtons.emplace_back(buttons.back());
        }
        weapons.weaponChangerButton = &scene().CreateObject("Switch");
        RunFrames(1);
        return weapons;
    }
    // The index is noted after a press, so the result leaves out the starting position 0.
    std::vector<int> Cycle(WeaponEnable& weapons, int presses) {
        std::vector<int> order;
        for (int n = 0; n < presses; ++n) {
            weapons.ShowNextObject();
            order.push_back(weapons.shownIndex());
        }
        return order;
    }
    std::vector<engine::SceneObject*> buttons;
};

TEST_F(WeaponSwitchTest, CommonHidesTheSwitch) {
    WeaponEnable& weapons = StartLevel(0);
    // With rarity 0 there is no second weapon to change to, so the switch itself disappears.
    EXPECT_FALSE(weapons.weaponChangerButton->activeSelf());
}

TEST_F(WeaponSwitchTest, RareNeverReachesTheLastButton) {
    WeaponEnable& weapons = StartLevel(1);
    EXPECT_TRUE(weapons.weaponChangerButton->activeSelf());
    // Rarity 1 limits the cycle to indexes 0 and 1: from 0 the presses lead to 1, back to 0 and to
    // 1 again.
    EXPECT_EQ(Cycle(weapons, 3), (std::vector<int>{1, 0, 1}));
    EXPECT_FALSE(buttons[2]->activeSelf());
}

TEST_F(WeaponSwitchTest, AButtonShownFromElsewhereTakesThePlace) {
    WeaponEnable& weapons = StartLevel(2);
    // Here the button is shown without the switch being asked. By the next frame the component
    // must accept it as the current one and hide the old one, and the following press goes on from
    // 1 to 2.
    buttons[1]->SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(buttons[0]->activeSelf());
    EXPECT_EQ(weapons.shownIndex(), 1);
    EXPECT_EQ(Cycle(weapons, 1), (std::vector<int>{2}));
    EXPECT_FALSE(buttons[1]->activeSelf());
}

TEST_F(WeaponSwitchTest, LegendryCyclesEveryButtonShowingOneAtATime) {
    WeaponEnable& weapons = StartLevel(2);
    // Rarity 2 opens the full list, and the third press wraps from 2 back to 0. The checks that
    // follow make sure the buttons passed on the way were hidden again.
    EXPECT_EQ(Cycle(weapons, 3), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(buttons[0]->activeSelf());
    EXPECT_FALSE(buttons[1]->activeSelf());
    EXPECT_FALSE(buttons[2]->activeSelf());
}

}  // namespace
