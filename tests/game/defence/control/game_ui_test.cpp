// The defence HUD controller: its states and their transitions, the order of its events, the ghost, and
// buying, upgrading and selling with the level's currency.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/EventJournal.h"
#include "tests/game/defence/control/GameUIFixture.h"

namespace control_test {
namespace {

// Drives the HUD controller through its public calls and checks the state, time scale, currency,
// grid and ghost that result. Tests make a tower template, then either place it at once with
// BuildAt or go step by step through SetToBuildMode, TryMoveGhost and BuyTower or TryPlaceTower,
// running frames where a removed object has to be gone. Event order is read from an EventRecorder,
// whose records this helper flattens into lines of a name followed by its arguments. With a filter
// it keeps the named event and also selectionChanged; without one it keeps every record.
std::vector<std::string> Lines(const engine::EventRecorder& recorder, std::string_view only = {}) {
    std::vector<std::string> out;
    for (const engine::EventRecord& r : recorder.records()) {
        if (!only.empty() && r.name != only && r.name != "selectionChanged") continue;
        std::string line = r.name;
        for (const std::string& a : r.args)
            line += " " + a;
        out.push_back(line);
    }
    return out;
}

// Runs one table of calls against a single controller. Each row is brought back to Normal, moved
// to its starting state, and then checked for the error, the new state, the time scale and the
// ghost together.
TEST_F(GameUITest, EveryOperationInEveryStateFollowsTheTransitionTable) {
    struct Case {
        State from;
        const char* operation;
        State to;
        const char* error;  // "" when the call is allowed
    };
    // A refused call must leave the state as it was, so rows with an error have the same state on
    // both sides. In the Building row for PlaceTower the ghost has not been moved since it was
    // made, which is why the area counts as invalid.
    const Case cases[] = {
        {State::Normal, "SetToBuildMode", State::Building, ""},
        {State::Normal, "SetToDragMode", State::BuildingWithDrag, ""},
        {State::Normal, "ChangeToDragMode", State::Normal,
         "Trying to return to Build With Dragging Mode when not in Build Mode"},
        {State::Normal, "ReturnToBuildMode", State::Normal,
         "Trying to return to Build Mode when not in Drag Mode"},
        {State::Normal, "CancelGhostPlacement", State::Normal,
         "Can't cancel out of ghost placement when not in the building state."},
        {State::Normal, "Pause", State::Paused, ""},
        {State::Normal, "GameOver", State::GameOver, ""},
        {State::Normal, "BuyTower", State::Normal, "Trying to buy towers when not in Build Mode"},
        {State::Normal, "PlaceTower", State::Normal, "Trying to place tower when not in a Build Mode"},
        {State::Normal, "MoveGhostToCenter", State::Normal, "Trying to move ghost when not in Build Mode"},
        {State::Normal, "UpgradeSelectedTower", State::Normal, "Selected Tower is null"},
        {State::Normal, "SellSelectedTower", State::Normal, "Selected Tower is null"},
        {State::Building, "SetToBuildMode", State::Building,
         "Trying to enter Build mode when not in Normal mode"},
        {State::Building, "SetToDragMode", State::Building,
         "Trying to enter drag mode when not in Normal mode"},
        {State::Building, "ChangeToDragMode", State::BuildingWithDrag, ""},
        {State::Building, "ReturnToBuildMode", State::Building, ""},
        {State::Building, "CancelGhostPlacement", State::Normal, ""},
        {State::Building, "Pause", State::Paused, ""},
        {State::Building, "GameOver", State::GameOver, ""},
        {State::Building, "MoveGhostToCenter", State::Building, ""},
        {State::Building, "PlaceTower", State::Building, "Trying to place tower on an invalid area"},
        {State::Building, "UpgradeSelectedTower", State::Building,
         "Trying to upgrade whilst not in Normal state"},
        {State::Building, "SellSelectedTower", State::Building,
         "Trying to sell tower whilst not in Normal state"},
        {State::Building, "DeselectTower", State::Building,
         "Trying to deselect tower whilst not in Normal state"},
        {State::BuildingWithDrag, "ReturnToBuildMode", State::Building, ""},
        {State::BuildingWithDrag, "ChangeToDragMode", State::BuildingWithDrag, ""},
        {State::BuildingWithDrag, "CancelGhostPlacement", State::Normal, ""},
        {State::BuildingWithDrag, "Pause", State::Paused, ""},
        {State::BuildingWithDrag, "MoveGhostToCenter", State::BuildingWithDrag,
         "Trying to move ghost when not in Build Mode"},
        {State::Paused, "Unpause", State::Normal, ""},
        {State::Paused, "GameOver", State::GameOver, ""},
        {State::Paused, "Pause", State::Paused, ""},
        {State::Paused, "SetToBuildMode", State::Paused,
         "Trying to enter Build mode when not in Normal mode"},
        {State::Paused, "CancelGhostPlacement", State::Paused,
         "Can't cancel out of ghost placement when not in the building state."},
        {State::Paused, "DeselectTower", State::Paused,
         "Trying to deselect tower whilst not in Normal state"},
        {State::GameOver, "Unpause", State::Normal, ""},
        {State::GameOver, "Pause", State::Paused, ""},
        {State::GameOver, "SetToDragMode", State::GameOver,
         "Trying to enter drag mode when not in Normal mode"},
    };
    // The first list holds the price of each level and the second its sell value. The lambdas
    // below capture this reference, so the template has to outlive both maps.
    Tower& tower = MakeTowerTemplate({100}, {50});
    // Keyed by the names used in the table. The lookup with at() throws for a name that is not
    // here, so a misspelt row fails instead of being skipped.
    const std::map<std::string, std::function<void()>> operations = {
        {"SetToBuildMode", [&] { ui->SetToBuildMode(&tower); }},
        {"SetToDragMode", [&] { ui->SetToDragMode(&tower); }},
        {"ChangeToDragMode", [&] { ui->ChangeToDragMode(); }},
        {"ReturnToBuildMode", [&] { ui->ReturnToBuildMode(); }},
        {"CancelGhostPlacement", [&] { ui->CancelGhostPlacement(); }},
        {"Pause", [&] { ui->Pause(); }},
        {"Unpause", [&] { ui->Unpause(); }},
        {"GameOver", [&] { ui->GameOver(); }},
        {"BuyTower", [&] { ui->BuyTower(); }},
        {"PlaceTower", [&] { ui->PlaceTower(); }},
        {"MoveGhostToCenter", [&] { ui->MoveGhostToCenter(); }},
        {"UpgradeSelectedTower", [&] { ui->UpgradeSelectedTower(); }},
        {"SellSelectedTower", [&] { ui->SellSelectedTower(); }},
        {"DeselectTower", [&] { ui->DeselectTower(); }},
    };
    // The single call that leads from Normal to each starting state. These only work from Normal,
    // because SetToBuildMode and SetToDragMode are refused elsewhere; hence the reset at the top
    // of the loop.
    const std::map<State, std::function<void()>> reach = {
        {State::Normal, [] {}},
        {State::Building, [&] { ui->SetToBuildMode(&tower); }},
        {State::BuildingWithDrag, [&] { ui->SetToDragMode(&tower); }},
        {State::Paused, [&] { ui->Pause(); }},
        {State::GameOver, [&] { ui->GameOver(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << StateName(c.from) << " " << c.operation);
        // Building states are left through the ghost, while Paused and GameOver are left through
        // Unpause. CancelGhostPlacement reports an error outside the building states, so it has to
        // be guarded.
        if (ui->isBuilding()) ui->CancelGhostPlacement();
        ui->Unpause();
        RunFrames(1);  // ghosts given up are gone
        reach.at(c.from)();
        // An assertion rather than an expectation: if the starting state was not reached, the
        // results of this row and the following ones would mean nothing.
        ASSERT_EQ(ui->state(), c.from);
        EXPECT_EQ(ErrorOf(operations.at(c.operation)), c.error);
        EXPECT_EQ(ui->state(), c.to);
        // Judged by the state after the call, so a refused call in Paused must keep time stopped,
        // and Unpause from GameOver must start it again.
        const bool stopped = c.to == State::Paused || c.to == State::GameOver;
        EXPECT_EQ(timeScale(), stopped ? 0 : 1);
        // Ties the two together in both directions: a ghost exists exactly while one of the
        // building states is active. A ghost left behind by Pause or GameOver would show up here.
        EXPECT_EQ(ui->currentGhost() != nullptr, ui->isBuilding());
    }
}

// Covers both building states, since each has its own name in the events but must give up the
// ghost in the same order.
TEST_F(GameUITest, PausingWhileBuildingGivesUpTheGhostFirstThenPauses) {
    Tower& tower = MakeTowerTemplate({100}, {50});
    for (bool drag : {false, true}) {
        if (drag)
            ui->SetToDragMode(&tower);
        else
            ui->SetToBuildMode(&tower);
        const State building = ui->state();
        // Created after the building state is entered, so the events of entering it are not among
        // the recorded lines.
        engine::EventRecorder recorder;
        std::vector<std::pair<State, State>> seen;
        ui->stateChanged.Add(this, [&seen](State from, State to) { seen.emplace_back(from, to); });
        ui->Pause();
        // The handler refers to a vector local to this pass, so it has to be taken off before the
        // vector goes. It also keeps the Unpause below out of the list.
        ui->stateChanged.Remove(this);
        // Both events name the building state as the old one. The second does not say Normal,
        // although the first has just announced it: a listener cannot assume that each event
        // starts where the previous one ended.
        EXPECT_EQ(seen, (std::vector<std::pair<State, State>>{{building, State::Normal},
                                                              {building, State::Paused}}));
        const std::string name = StateName(building);
        // The recorder sees the other events as well, and shows that the selection is cleared
        // between the two state changes.
        EXPECT_EQ(Lines(recorder),
                  (std::vector<std::string>{"stateChanged " + name + " Normal", "selectionChanged none",
                                            "stateChanged " + name + " Paused"}));
        EXPECT_EQ(ui->currentGhost(), nullptr);
        EXPECT_EQ(timeScale(), 0);
        // Brings the controller back to Normal, without which the second pass could not enter drag
        // mode.
        ui->Unpause();
        EXPECT_EQ(timeScale(), 1);
    }
}

// Checks the arguments the controller refuses. Each try block fails the test itself when nothing
// is thrown, because the catch would otherwise just be passed over.
TEST_F(GameUITest, SettingTheCurrentStateRaisesNothingAndANonStateIsRefused) {
    engine::EventRecorder recorder;
    ui->SetState(State::Normal);
    EXPECT_TRUE(recorder.records().empty());
    try {
        // A value that names no state. The cast compiles, so the check has to happen at run time.
        ui->SetState(static_cast<State>(7));
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.paramName(), "newState");
    }
    // The refused value must not have been stored before the error was raised.
    EXPECT_EQ(ui->state(), State::Normal);
    try {
        ui->SetToBuildMode(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentNullError& error) {
        EXPECT_EQ(error.paramName(), "towerToBuild");
    }
    PointerInfo strange;
    // The same idea for the pointer's kind: WrapPointer must reject a value that is neither touch
    // nor mouse instead of treating it as one of them.
    strange.kind = static_cast<PointerInfo::Kind>(9);
    try {
        ui->WrapPointer(strange);
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Passed pointerInfo is not a TouchInfo or MouseCursorInfo");
        EXPECT_EQ(error.paramName(), "pointerInfo");
    }
}

// Follows one purchase through the currency, the state, the grid and the tower's transform, then
// tries to build a second tower over the first.
TEST_F(GameUITest, BuyingPaysThePurchaseCostAndPlacesTheTowerOnTheGhostsCells) {
    Tower& tower = MakeTowerTemplate({100, 150}, {50, 75}, {2, 2});
    Tower* placed = BuildAt(tower, {1, 2});
    ASSERT_NE(placed, nullptr);
    // The level starts with 250 and the first level costs 100, which leaves 150.
    EXPECT_EQ(currency().currentCurrency(), 150);
    EXPECT_EQ(ui->state(), State::Normal);
    EXPECT_EQ(ui->currentGhost(), nullptr);
    EXPECT_EQ(placed->gridPosition(), (IntVector2{1, 2}));
    // A 2 x 2 tower at {1, 2} covers the cells up to {2, 3}. Probing that far corner shows that
    // the whole footprint is taken, not just the cell it was placed by.
    EXPECT_EQ(grid->Fits({2, 3}, {1, 1}), TowerFitStatus::Overlaps);
    EXPECT_EQ(placed->transform().position(), grid->GridToWorld({1, 2}, {2, 2}));

    // A second one cannot go over it: its ghost is red there and buying does nothing.
    ui->SetToBuildMode(&tower);
    // At {2, 2} the ghost would cover {2, 2} to {3, 3} and so shares {2, 2} and {2, 3} with the
    // placed tower. The 150 left would pay for it, so only the position stands in the way.
    ui->TryMoveGhost(PointerAtCell({2, 2}, {2, 2}), false);
    EXPECT_FALSE(ui->IsGhostAtValidPosition());
    EXPECT_FALSE(ui->currentGhost()->validLook());
    ui->BuyTower();
    EXPECT_EQ(currency().currentCurrency(), 150);
    EXPECT_EQ(ui->state(), State::Building);
}

// Takes one tower through upgrade and sale before the waves, then sells another during them, to
// show that the two phases pay differently.
TEST_F(GameUITest, UpgradingAndSellingPayTheDataValues) {
    Tower& tower = MakeTowerTemplate({100, 150}, {50, 75});
    Tower* placed = BuildAt(tower, {0, 0});
    ASSERT_NE(placed, nullptr);
    ui->SelectTower(placed);
    ui->UpgradeSelectedTower();
    // 250 less 100 for the tower and 150 for the second level. Spending the very last of the money
    // is allowed.
    EXPECT_EQ(currency().currentCurrency(), 0);
    EXPECT_EQ(placed->currentLevel(), 1);
    EXPECT_FALSE(ui->isTowerSelected());

    // At the maximum level nothing at all happens: it stays selected.
    ui->SelectTower(placed);
    // Started after the tower is selected again, so the refused upgrade has to leave it completely
    // empty. The same recorder then watches the sale.
    engine::EventRecorder recorder;
    ui->UpgradeSelectedTower();
    EXPECT_TRUE(ui->isTowerSelected());
    EXPECT_TRUE(recorder.records().empty());

    // Before the waves a sale refunds everything paid.
    ui->SellSelectedTower();
    // Both payments come back, 100 + 150, and not the second level's sell value of 75.
    EXPECT_EQ(currency().currentCurrency(), 250);
    EXPECT_FALSE(ui->isTowerSelected());
    EXPECT_EQ(Lines(recorder), (std::vector<std::string>{"selectionChanged none"}));
    // The sale pays and deselects at once, but the tower object is looked for only after a frame
    // has passed.
    RunFrames(1);
    EXPECT_EQ(PlacedTower(), nullptr);
    EXPECT_EQ(grid->Fits({0, 0}, {1, 1}), TowerFitStatus::Fits);

    // During the waves it returns the level's sell value.
    Tower* second = BuildAt(tower, {3, 3});
    // Called after the second tower is bought, so the purchase belongs to the building phase and
    // just the sale falls in the waves.
    manager->BuildingCompleted();
    ui->SelectTower(second);
    ui->SellSelectedTower();
    EXPECT_EQ(currency().currentCurrency(), 250 - 100 + 50);
}

// Both calls end the selection without changing the tower or the money: one because the price is
// too high, the other because the sale would bring nothing.
TEST_F(GameUITest, AnUpgradeThatCannotBePaidDeselectsAndATowerWorthNothingIsOnlyDeselected) {
    Tower& costly = MakeTowerTemplate({200, 500}, {0, 0});
    Tower* placed = BuildAt(costly, {0, 0});
    ASSERT_NE(placed, nullptr);
    ui->SelectTower(placed);
    ui->UpgradeSelectedTower();
    EXPECT_EQ(placed->currentLevel(), 0);
    // 250 less 200 leaves 50, far short of the 500 for the next level. Unlike an upgrade at the
    // maximum level, this refusal does deselect.
    EXPECT_EQ(currency().currentCurrency(), 50);
    EXPECT_FALSE(ui->isTowerSelected());

    manager->BuildingCompleted();  // from now on the sell value is the level's own: 0
    ui->SelectTower(placed);
    ui->SellSelectedTower();
    RunFrames(1);
    // Checked after a frame, so that a tower sold for nothing would already have vanished.
    EXPECT_EQ(PlacedTower(), placed);
    EXPECT_EQ(currency().currentCurrency(), 50);
    EXPECT_FALSE(ui->isTowerSelected());
}

// Starts with 99, one short of the price of 100 used below, so that a single unit decides whether
// the tower can be bought.
class PoorGameUITest : public GameUITest {
protected:
    PoorGameUITest() : GameUITest(99, false) {}
};

// Shows that position and price are judged apart and that the ghost looks valid only when both are
// right.
TEST_F(PoorGameUITest, AGhostThatCannotBePaidTurnsValidOnceTheMoneyIsThere) {
    Tower& tower = MakeTowerTemplate({100}, {50});
    ui->SetToBuildMode(&tower);
    ui->TryMoveGhost(PointerAtCell({2, 2}), false);
    EXPECT_TRUE(ui->IsGhostAtValidPosition());
    EXPECT_FALSE(ui->IsValidPurchase());
    EXPECT_FALSE(ui->currentGhost()->validLook());
    int became = 0;
    ui->ghostBecameValid.Add(this, [&became] { ++became; });
    // 99 + 1 reaches the price exactly. The ghost changes its look without being moved, so it has
    // to follow the currency.
    currency().AddCurrency(1);
    EXPECT_TRUE(ui->currentGhost()->validLook());
    currency().AddCurrency(5);
    // The later 5 changes nothing about validity, so the event marks the change from invalid to
    // valid and not every payment.
    EXPECT_EQ(became, 1);
    ui->ghostBecameValid.Remove(this);
}

// Two ways a placement can miss: outside every area it ends the building state, on a taken cell it
// keeps it. Neither may cost money.
TEST_F(GameUITest, TappingOutsideEveryAreaGivesUpThePlacementAndATakenCellRefundsThePayment) {
    Tower& tower = MakeTowerTemplate({100}, {50});
    ui->SetToBuildMode(&tower);
    ui->TryMoveGhost(PointerAtCell({1, 1}), false);
    ui->TryPlaceTower(PointerAt({-4, 0, -4}));
    EXPECT_EQ(ui->state(), State::Normal);
    EXPECT_EQ(currency().currentCurrency(), 250);

    ASSERT_NE(BuildAt(tower, {3, 3}), nullptr);
    ui->SetToBuildMode(&tower);
    // The ghost is put on a free cell first, because the purchase depends on where the ghost
    // stands and not on where the next tap lands.
    ui->TryMoveGhost(PointerAtCell({1, 1}), false);
    ui->TryPlaceTower(PointerAtCell({3, 3}));  // paid, then the spot under the pointer is taken
    // 150 less 100 is 50, and the refund makes it 150 again. The controller stays in Building so
    // that the player can try elsewhere.
    EXPECT_EQ(currency().currentCurrency(), 150);
    EXPECT_EQ(ui->state(), State::Building);
    // The ghost now stands on the taken cell: it must be shown a free one before it buys again.
    ui->TryPlaceTower(PointerAtCell({4, 4}));
    EXPECT_EQ(currency().currentCurrency(), 150);
    ui->TryMoveGhost(PointerAtCell({4, 4}), false);
    ui->TryPlaceTower(PointerAtCell({4, 4}));
    // The payment stands this time: 150 less 100.
    EXPECT_EQ(currency().currentCurrency(), 50);
    EXPECT_EQ(ui->state(), State::Normal);
}

// Separates the two kinds of movement: a jump when the ghost was hidden, a glide over the
// following frames when it was already visible.
TEST_F(GameUITest, TheGhostSnapsToItsFirstSpotAndGlidesToTheNext) {
    Tower& tower = MakeTowerTemplate({100}, {50});
    ui->SetToBuildMode(&tower);
    TowerPlacementGhost* ghost = ui->currentGhost();
    EXPECT_FALSE(ghost->sceneObject().activeSelf());
    ui->TryMoveGhost(PointerAtCell({0, 0}), false);
    EXPECT_TRUE(ghost->sceneObject().activeSelf());
    EXPECT_EQ(ghost->transform().position(), grid->GridToWorld({0, 0}, {1, 1}));
    ui->TryMoveGhost(PointerAtCell({4, 0}), false);
    // Still at the first cell, since a move only sets the target and no frame has run yet.
    EXPECT_EQ(ghost->transform().position(), grid->GridToWorld({0, 0}, {1, 1}));
    RunFrames(2);
    // Cell centres lie at 0.5 and 4.5 along x, so after two frames the ghost must be strictly
    // between them.
    const float halfway = ghost->transform().position().x;
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 4.5f);
    RunFrames(60);
    // A tolerance is used because the glide need not land exactly on its target.
    EXPECT_NEAR(ghost->transform().position().x, 4.5f, 0.1f);

    // Once hidden, the ghost jumps again: the next position is right without a single frame in
    // between.
    ghost->Hide();
    ui->TryMoveGhost(PointerAtCell({0, 4}), false);
    EXPECT_EQ(ghost->transform().position(), grid->GridToWorld({0, 4}, {1, 1}));
}

TEST_F(GameUITest, ATowerTappedIsSelectedAndItsRemovalEndsTheSelection) {
    Tower& tower = MakeTowerTemplate({100}, {50});
    Tower* placed = BuildAt(tower, {2, 2});
    ASSERT_NE(placed, nullptr);
    RunFrames(1);
    ui->TrySelectTower(PointerAtCell({2, 2}));
    EXPECT_EQ(ui->currentSelectedTower(), placed);
    engine::EventRecorder recorder;
    // The selection must end within this call, as no frame is run before the checks.
    placed->KillTower();
    EXPECT_FALSE(ui->isTowerSelected());
    // No event is called none, so this filter leaves just the selectionChanged lines and drops
    // whatever else the removal raises.
    EXPECT_EQ(Lines(recorder, "none"), (std::vector<std::string>{"selectionChanged none"}));
}

TEST_F(GameUITest, ATowerWithoutAGhostIsNamedAndTheGameStaysNormal) {
    Tower& tower = MakeTowerTemplate({100}, {50});
    // Takes the ghost away from the first level, the one a new tower is built at.
    tower.levels[0]->towerGhostPrefab.reset();
    // The call does not throw here. It logs the tower's name and returns, leaving neither a ghost
    // nor a building state behind.
    ui->SetToBuildMode(&tower);
    EXPECT_TRUE(logs.Contains("[UI] Tower Tower0 has no placement ghost"));
    EXPECT_EQ(ui->state(), State::Normal);
    EXPECT_EQ(ui->currentGhost(), nullptr);
}

TEST_F(GameUITest, TheControllerGoingAwayLetsTimeRunAgain) {
    ui->Pause();
    // Makes sure that time really stood still, or the final check would pass without proving
    // anything.
    ASSERT_EQ(timeScale(), 0);
    // Destroyed at once and not at the end of a frame, so both the time scale and the instance can
    // be checked straight away.
    engine::DestroyNow(ui->sceneObject());
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(GameUI::instanceExists());
}

}  // namespace
}  // namespace control_test
