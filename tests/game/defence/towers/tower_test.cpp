// Towers: placing, levelling, selling and removing, health across levels, and affectors that run only
// while the waves are in play.
#include "engine/navigation/NavMeshObstacle.h"
#include "tests/game/defence/towers/TowerFixture.h"

namespace towers_test {
namespace {

// The fixture builds one template with three levels, costing 100, 150 and 200 and with maximum
// health 80, 100 and 300, and the expected numbers in most tests derive from these lists. A test
// buys a copy, which places it on the area and builds its level 0 object as a child, then drives
// it through upgrades, sales, damage or the start of the waves. Results are read back from the
// tower, from the calls the area recorded, and from the level manager's listener count.
class TowerLevelsTest : public TowerTest {
protected:
    TowerLevelsTest() : prefab(&MakeTowerTemplate("Cannon", {100, 150, 200}, {80, 100, 300})) {}

    // Counts the direct children that carry a TowerLevel. A child already marked destroyed can
    // stay in the list until the frame ends, so it is not counted.
    int LevelChildren(const Tower& tower) const {
        int count = 0;
        for (const auto& child : tower.sceneObject().children())
            if (!child->destroyed() && child->GetComponent<TowerLevel>()) ++count;
        return count;
    }

    engine::SceneObject* prefab;
};

TEST_F(TowerLevelsTest, ABoughtTowerStandsOnItsCellsAtLevelZeroWithFullHealth) {
    // The area is moved and turned, and assigned before the purchase, so that the tower's position
    // and heading must come from it and cannot match by default.
    engine::SceneObject& areaObject = scene().CreateObject("Area");
    areaObject.transform().SetPosition({10, 0, 0});
    areaObject.transform().SetEulerAngles({0, 90, 0});
    area = &areaObject.AddComponent<RecordingArea>();
    Tower& tower = Buy(*prefab, {2, 3});
    // Cell (2, 3) with cells of 2 m is an offset of (4, 0, 6), and added to the area's (10, 0, 0)
    // it gives (14, 0, 6).
    EXPECT_EQ(tower.transform().position(), glm::vec3(14, 0, 6));
    EXPECT_NEAR(tower.transform().eulerAngles().y, 90, 0.01f);
    ASSERT_EQ(area->occupied.size(), 1u);
    EXPECT_EQ(area->occupied[0].first, (IntVector2{2, 3}));
    EXPECT_EQ(area->occupied[0].second, IntVector2::one);
    EXPECT_EQ(tower.gridPosition(), (IntVector2{2, 3}));
    EXPECT_EQ(tower.placementArea(), area);
    EXPECT_EQ(tower.currentLevel(), 0);
    ASSERT_NE(tower.currentTowerLevel(), nullptr);
    EXPECT_EQ(tower.currentTowerLevel()->sceneObject().parent(), &tower.sceneObject());
    EXPECT_EQ(tower.currentTowerLevel()->parentTower(), &tower);
    EXPECT_FLOAT_EQ(tower.configuration.maxHealth, 80);
    EXPECT_FLOAT_EQ(tower.configuration.currentHealth, 80);
    EXPECT_EQ(tower.purchaseCost(), 100);
    EXPECT_EQ(AttackOf(tower).alignment(), &players) << "the affectors take the tower's side";
    EXPECT_EQ(AttackOf(tower).towerTargetter->alignment, &players);
    // It blocks the navigation mesh with an obstacle of its footprint (cells of 2 m).
    auto* obstacle = tower.GetComponent<engine::NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->size, glm::vec3(2, 2, 2));
    EXPECT_TRUE(obstacle->activeAndEnabled());
}

TEST_F(TowerLevelsTest, LevelsChangeOneAtATimeAndTheOldLevelObjectGoes) {
    Tower& tower = Buy(*prefab);
    // At level 0 there is nothing lower, so the call is refused and the level stays.
    EXPECT_FALSE(tower.DowngradeTower());
    EXPECT_EQ(tower.GetCostForNextLevel(), 150);
    EXPECT_TRUE(tower.UpgradeTower());
    EXPECT_EQ(tower.currentLevel(), 1);
    EXPECT_EQ(tower.GetCostForNextLevel(), 200);
    EXPECT_TRUE(tower.UpgradeTower());
    EXPECT_TRUE(tower.isAtMaxLevel());
    // -1 stands for no next level, so a caller must check for it before treating the result as a
    // price.
    EXPECT_EQ(tower.GetCostForNextLevel(), -1);
    EXPECT_FALSE(tower.UpgradeTower());
    RunFrames(1);
    EXPECT_EQ(LevelChildren(tower), 1) << "only the current level exists";
    // The cost of 200 identifies the one remaining child as the object of level 2.
    EXPECT_EQ(tower.currentTowerLevel()->cost(), 200);
    EXPECT_TRUE(tower.DowngradeTower());
    EXPECT_EQ(tower.currentLevel(), 1);
}

TEST_F(TowerLevelsTest, UpgradeTowerToLevelTakesAnyLevelInTheListUnlessAtTheMaximum) {
    Tower& tower = Buy(*prefab);
    // The template has levels 0 to 2. A jump may go down or skip a level, but a tower at level 2
    // refuses even the valid target 0, and the targets 3 and -1 fall outside the list.
    const struct {
        int from, to;
        bool changed;
        int after;
    } cases[] = {{1, 0, true, 0}, {0, 2, true, 2}, {2, 0, false, 2}, {0, 3, false, 0}, {1, -1, false, 1}};
    for (const auto& c : cases) {
        // The cases share one tower, so each first walks it from wherever the previous case left
        // it to its own starting level, one step at a time.
        while (tower.currentLevel() > c.from)
            tower.DowngradeTower();
        while (tower.currentLevel() < c.from)
            tower.UpgradeTower();
        EXPECT_EQ(tower.UpgradeTowerToLevel(c.to), c.changed) << c.from << " -> " << c.to;
        EXPECT_EQ(tower.currentLevel(), c.after) << c.from << " -> " << c.to;
    }
}

TEST_F(TowerLevelsTest, SellingRefundsEverythingWhileBuildingAndTheLevelsSellValueDuringWaves) {
    Tower& tower = Buy(*prefab);
    tower.UpgradeTower();
    tower.UpgradeTower();
    ASSERT_EQ(manager->levelState(), LevelState::Building);
    // While building, the refund is the sum of the costs up to the level: 100 + 150 + 200 = 450,
    // and for level 1 it is 100 + 150 = 250. Level -1 sums nothing and gives 0.
    EXPECT_EQ(tower.GetSellLevel(), 450);
    EXPECT_EQ(tower.GetSellLevel(1), 250);
    EXPECT_EQ(tower.GetSellLevel(-1), 0);
    StartWaves();
    EXPECT_EQ(tower.GetSellLevel(), 100) << "the sell value of level 2";
}

TEST_F(TowerLevelsTest, HealthKeepsItsShareAcrossLevelsAndLevelZeroIsRebuiltFull) {
    Tower& tower = Buy(*prefab);
    tower.UpgradeTower();
    ASSERT_FLOAT_EQ(tower.configuration.maxHealth, 100);
    // 50 of 100 is a half, so the next level's maximum of 300 gives 150.
    tower.configuration.SetHealth(50);
    tower.UpgradeTower();
    EXPECT_FLOAT_EQ(tower.configuration.maxHealth, 300);
    EXPECT_FLOAT_EQ(tower.configuration.currentHealth, 150);
    tower.configuration.SetHealth(100);  // a third
    // A third of level 1's maximum of 100 is 33.3, which becomes 33.
    tower.DowngradeTower();
    EXPECT_FLOAT_EQ(tower.configuration.currentHealth, 33) << "whole numbers, rounded down";
    // Carrying the share down to level 0 would give about 26 of 80, but the tower gets the full
    // 80.
    tower.DowngradeTower();
    EXPECT_FLOAT_EQ(tower.configuration.maxHealth, 80);
    EXPECT_FLOAT_EQ(tower.configuration.currentHealth, 80);
}

TEST_F(TowerLevelsTest, ALevelWithoutAPositiveMaximumKeepsTheTowersMaximum) {
    // Level 1 has a maximum of 0, which cannot serve as a scale for health, so both the maximum of
    // 60 and the current 30 stay as they were.
    engine::SceneObject& frail = MakeTowerTemplate("Frail", {10, 20}, {60, 0});
    Tower& tower = Buy(frail);
    tower.configuration.SetHealth(30);
    tower.UpgradeTower();
    EXPECT_FLOAT_EQ(tower.configuration.maxHealth, 60);
    EXPECT_FLOAT_EQ(tower.configuration.currentHealth, 30);
}

TEST_F(TowerLevelsTest, AffectorsRunOnlyWhileTheWavesAreInPlay) {
    Tower& built = Buy(*prefab);
    EXPECT_FALSE(AttackOf(built).enabled()) << "bought while building";
    built.UpgradeTower();
    EXPECT_FALSE(AttackOf(built).enabled()) << "a new level keeps the state";
    StartWaves();
    EXPECT_TRUE(AttackOf(built).enabled());
    // This tower is bought after the change of state was announced, so it must read the current
    // state when it is placed and cannot rely on the event alone.
    Tower& late = Buy(*prefab, {4, 4});
    EXPECT_TRUE(AttackOf(late).enabled()) << "bought during the waves";
    late.UpgradeTower();
    EXPECT_TRUE(AttackOf(late).enabled());
}

TEST_F(TowerLevelsTest, ASoldTowerLeavesPlayOnceClearsItsCellsAndHearsNoMoreLevelChanges) {
    Tower& tower = Buy(*prefab, {2, 2});
    // Counted after the purchase, so the tower's own subscription is included and must be the one
    // missing after the sale.
    const std::size_t listeners = manager->levelStateChanged.count();
    int removedCount = 0;
    tower.removed.Add(this, [&](Core::Health::DamageableBehaviour*) { ++removedCount; });
    auto* obstacle = tower.GetComponent<engine::NavMeshObstacle>();
    engine::Ref<Tower> ref = &tower;
    tower.Sell();
    // The second sale and the kill find the tower already out of play: the removed event fires
    // once and the cells are cleared once.
    tower.Sell();
    tower.KillTower();
    EXPECT_EQ(removedCount, 1);
    ASSERT_EQ(area->cleared.size(), 1u);
    EXPECT_EQ(area->cleared[0].first, (IntVector2{2, 2}));
    // The obstacle can still be read here because the object lives until the end of the frame.
    EXPECT_FALSE(obstacle->enabled()) << "the road opens at once";
    EXPECT_EQ(manager->levelStateChanged.count(), listeners - 1);
    EXPECT_FALSE(tower.UpgradeTower()) << "a tower out of play builds no new level";
    RunFrames(1);
    EXPECT_FALSE(ref) << "destroyed at the end of the frame";
    // Announces a level change after the tower is destroyed, which would reach a dead object if
    // its subscription were still there.
    StartWaves();
}

TEST_F(TowerLevelsTest, ATowerKilledThroughItsHealthIsRemovedLikeASoldOne) {
    Tower& tower = Buy(*prefab);
    engine::Ref<Tower> ref = &tower;
    // The kill goes to the level object, yet it is the whole tower that leaves play and frees its
    // cells.
    tower.currentTowerLevel()->Kill();
    EXPECT_EQ(area->cleared.size(), 1u);
    RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(TowerLevelsTest, ATowerSoldMidShotFiresNoMoreAndLeavesNothingBehind) {
    StartWaves();
    Tower& tower = Buy(*prefab);
    AttackOf(tower).fireRate = 60;  // a shot every frame
    std::vector<RecordingLauncher::Shot> shots;
    LauncherOf(tower).log = &shots;
    // The enemy stands 2 m away, inside the attack's radius of 5.
    Targetable& enemy = MakeTarget("Enemy", tower.transform().position() + glm::vec3(2, 0, 0), &enemies);
    ASSERT_TRUE(RunUntil([&] { return shots.size() >= 2; }, 2));
    // Taken just before the sale, so any later shot makes the counts differ.
    const std::size_t fired = shots.size();
    tower.Sell();
    EXPECT_FALSE(AttackOf(tower).enabled());
    RunFrames(2);
    EXPECT_EQ(shots.size(), fired) << "nothing fired in the rest of its last frame";
    // A targetter listens for the removal of the enemy it holds, so a count of zero shows that the
    // sold tower left no subscription on it.
    EXPECT_EQ(enemy.removed.count(), 0u) << "its targetter let go of the enemy";
}

TEST_F(TowerLevelsTest, ALevelReportsItsDamagePerSecondAndItsRanges) {
    Tower& tower = Buy(*prefab);
    TowerLevel& level = *tower.currentTowerLevel();
    EXPECT_FLOAT_EQ(level.GetTowerDps(), 10 * 2) << "damage 10 at 2 shots a second";
    const auto providers = level.GetRadiusVisualizers();
    ASSERT_EQ(providers.size(), 1u);
    EXPECT_FLOAT_EQ(providers[0]->effectRadius(), 5);
    EXPECT_EQ(level.Affectors().size(), 1u);
}

}  // namespace
}  // namespace towers_test
