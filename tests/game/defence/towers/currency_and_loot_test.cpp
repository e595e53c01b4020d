// Money from towers and enemies: an income tower earns only while the waves are in play, and an enemy
// pays its loot once, only when the player's side kills it.
#include "engine/render/ParticleEffect.h"
#include "game/defence/towers/CurrencyAffector.h"
#include "game/defence/towers/LootDrop.h"
#include "tests/game/defence/towers/TowerFixture.h"

namespace towers_test {
namespace {

using TowerDefense::Affectors::CurrencyAffector;
using TowerDefense::Economy::LootDrop;
using Side = Core::Health::SimpleAlignment;

// Watches the level's currency while towers earn and enemies die. The base fixture turns the
// level's own gain off, so a change in money() comes from the income tower or the loot under test.
// Income tests buy a tower built from a bare level template and let time pass, while loot tests
// end an enemy in different ways and read the balance straight afterwards. Both reach the currency
// through the level manager, which must therefore be alive whenever money() is called.
class IncomeTest : public TowerTest {
protected:
    int money() const { return manager->currency()->currentCurrency(); }
};

TEST_F(IncomeTest, AnIncomeTowerAddsTenEveryTwoSecondsDuringWavesAndNothingWhileBuilding) {
    engine::SceneObject& level = MakeBareLevelTemplate(MakeLevelData(50, 25, 40));
    auto& income = level.AddComponent<CurrencyAffector>();
    income.currencyGainer.constantCurrencyAddition = 10;
    // A rate of 0.5 gains a second means one gain every 2 s.
    income.currencyGainer.constantCurrencyGainRate = 0.5f;
    Tower& tower = Buy(MakeTowerTemplate("Mint", {&level}));
    // Buying copies the template, so the particle effect has to be set on the bought tower's own
    // affector; `income` still belongs to the template.
    auto& affector = *tower.currentTowerLevel()->sceneObject().GetComponent<CurrencyAffector>();
    engine::ParticleEffect& sparkle = tower.sceneObject().AddComponent<engine::ParticleEffect>();
    affector.currencyParticleSystem = &sparkle;
    RunSeconds(5);
    EXPECT_EQ(money(), 0) << "nothing while building";
    StartWaves();
    // Each wait adds to the ones before: the checks fall 1.9, 2.1, 3.9, 4.1 and 6.1 s after the
    // waves start, on either side of the gains at 2 and 4 s and just after the one at 6 s.
    const struct {
        double after;
        int money;
    } timeline[] = {{1.9, 0}, {0.2, 10}, {1.8, 10}, {0.2, 20}, {2.0, 30}};
    for (const auto& step : timeline) {
        RunSeconds(step.after);
        EXPECT_EQ(money(), step.money) << "at " << engine::Time::Now().time();
    }
    EXPECT_EQ(sparkle.playCount(), 3) << "one sparkle a gain";
}

TEST_F(IncomeTest, ANegativeRateIsReportedAndEarnsNothing) {
    engine::SceneObject& level = MakeBareLevelTemplate(MakeLevelData(50, 25, 40));
    level.AddComponent<CurrencyAffector>().currencyGainer.constantCurrencyGainRate = -1;
    // The waves start before the purchase, so that the building phase cannot be the reason for
    // earning nothing.
    StartWaves();
    Buy(MakeTowerTemplate("Broken", {&level}));
    RunSeconds(3);
    EXPECT_TRUE(logs.Contains("has a negative currencyGainRate (-1): it earns nothing"));
    EXPECT_EQ(money(), 0);
}

// Enemies have 30 health and carry 7 of loot: a hit of 50 kills, a hit of 10 leaves 20.
class LootTest : public IncomeTest {
protected:
    Targetable& MakeEnemy() {
        Targetable& enemy = MakeTarget("Enemy", {0, 0, 0}, &enemies, 30);
        enemy.sceneObject().AddComponent<LootDrop>().lootDropped = 7;
        return enemy;
    }
};

TEST_F(LootTest, AnEnemyPaysItsLootOnceAndOnlyWhenThePlayersSideKillsIt) {
    const struct {
        const char* how;
        // A plain function pointer, so the lambdas can capture nothing and get both sides as
        // arguments.
        void (*end)(Targetable&, Side& players, Side& enemies);
        int paid;
    } cases[] = {
        {"killed by a tower", [](Targetable& t, Side& players, Side&) { t.TakeDamage(50, {}, &players); }, 7},
        {"hurt but alive", [](Targetable& t, Side& players, Side&) { t.TakeDamage(10, {}, &players); }, 0},
        {"killed twice",
         [](Targetable& t, Side& players, Side&) {
             t.TakeDamage(50, {}, &players);
             // This hit lands on an enemy that is already dead; paying again would make 14.
             t.TakeDamage(50, {}, &players);
         },
         7},
        {"removed at a home base", [](Targetable& t, Side&, Side&) { t.Remove(); }, 0},
        {"killed from no side", [](Targetable& t, Side&, Side&) { t.Kill(); }, 0},
        {"hit by its own side", [](Targetable& t, Side&, Side& enemies) { t.TakeDamage(50, {}, &enemies); },
         0},
    };
    for (const auto& c : cases) {
        Targetable& enemy = MakeEnemy();
        // The balance carries over from case to case, so each one is judged by its difference.
        const int before = money();
        c.end(enemy, players, enemies);
        EXPECT_EQ(money() - before, c.paid) << c.how;
        engine::DestroyNow(enemy.sceneObject());
    }
}

TEST_F(LootTest, AReusedEnemyPaysAgainOnItsNextDeath) {
    Targetable& enemy = MakeEnemy();
    enemy.TakeDamage(50, {}, &players);
    enemy.sceneObject().SetActive(false);  // back in its pool
    // Health is restored while the object is inactive, so the enemy is alive again when it is
    // switched back on. Its second death then brings the total to 7 + 7 = 14.
    enemy.configuration.SetHealth(30);
    enemy.sceneObject().SetActive(true);
    enemy.TakeDamage(50, {}, &players);
    EXPECT_EQ(money(), 14);
}

TEST_F(LootTest, WithoutALevelManagerNothingIsPaidAndNothingBreaks) {
    Targetable& enemy = MakeEnemy();
    // `manager` dangles after this, and money() with it, so only the enemy's death can be checked.
    engine::DestroyNow(manager->sceneObject());
    enemy.TakeDamage(50, {}, &players);
    EXPECT_TRUE(enemy.isDead());
}

}  // namespace
}  // namespace towers_test
