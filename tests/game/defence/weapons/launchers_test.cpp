// Launchers, hit-scan strikes, self-destroy timers, trails and the pools behind them.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "game/defence/agents/LevelManager.h"
#include "game/defence/towers/AttackAffector.h"
#include "game/defence/towers/Targetter.h"
#include "game/defence/weapons/BallisticLauncher.h"
#include "game/defence/weapons/HitscanLauncher.h"
#include "game/defence/weapons/HomingLauncher.h"
#include "game/defence/weapons/MobileParticleSelector.h"
#include "game/defence/weapons/SuperTowerLauncher.h"
#include "tests/game/defence/weapons/WeaponsFixture.h"

namespace weapons_test {
namespace {

using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;
using TowerDefense::Towers::SelfDestroyTimer;
using TowerDefense::Towers::Projectiles::HitscanAttack;
using TowerDefense::Towers::TowerLaunchers::BallisticLauncher;
using TowerDefense::Towers::TowerLaunchers::HitscanLauncher;
using TowerDefense::Towers::TowerLaunchers::HomingLauncher;
using TowerDefense::Towers::TowerLaunchers::SuperTowerLauncher;

// Fires launcher components at targets in a test scene and reads the outcome from health, pools
// and the log. A test makes its tower with MakeLauncher, which also leaves it in the shared tower
// field, so that more launchers and muzzle points can be hung on the same object.
class LauncherTest : public WeaponsTest {
protected:
    // Pass active as false when further components, fields or handlers must be in place before the
    // tower starts; the test then switches the tower on itself. A second call points the tower
    // field at the new object and leaves the old one in the scene.
    template <typename L>
    L& MakeLauncher(const glm::vec3& at = {0, 2, 0}, bool active = true) {
        tower = &scene().CreateObject("Tower", active);
        tower->transform().SetPosition(at);
        return tower->AddComponent<L>();
    }
    // The live copies of a template now: handed out by its pool.
    std::size_t InPlay(engine::SceneObject& prefab) {
        // A template that has no pool counts as nothing in play. Otherwise 2 copies made and 1
        // waiting gives 1, and a copy that a launcher refuses without returning it still counts.
        auto* pool = PoolOf(prefab);
        return pool ? pool->size() - pool->available() : 0;
    }
    engine::SceneObject* tower = nullptr;
};

// Firing points are dealt out by target index modulo the number of points, so with two points
// target 2 wraps round to point 0. The volley comes from the attack affector here, not from a
// direct Launch call.
TEST_F(LauncherTest, AMultiAttackTowerAtThreeTargetsWithTwoPointsFiresFromPointsZeroOneZero) {
    // The tower as templates make it: range sphere, targetter, attack affector and launcher on one object.
    MakeLauncher<HitscanLauncher>({0, 0, 0}, false);
    auto& range = tower->AddComponent<engine::SphereCollider>();
    range.SetTrigger(true);
    range.SetRadius(12);
    auto& targetter = tower->AddComponent<TowerDefense::Targetting::Targetter>();
    auto& attack = tower->AddComponent<TowerDefense::Affectors::AttackAffector>();
    attack.isMultiAttack = true;
    attack.fireRate = 4;
    attack.towerTargetter = &targetter;
    attack.projectile = &BoltTemplate(10, 0.5f);
    const std::vector<glm::vec3> at{{-1, 3, 0}, {1, 3, 0}};
    attack.projectilePoints = {&Point("P0", at[0], tower), &Point("P1", at[1], tower)};
    tower->SetActive(true);
    attack.Initialize(nullptr);
    for (int i = 0; i < 3; ++i)
        MakeTarget({-3.0f + 3 * i, 0.5f, 5}, glm::vec3(0), 100, "Target" + std::to_string(i));
    std::vector<HitscanAttack*> bolts;
    // The list is rebuilt on every check, so no bolt is counted twice, and the wait ends at the
    // first check that finds one. With a delay of 0.5 s the whole first volley is then still
    // pending, and at 4 shots a second the next volley is 0.25 s away.
    ASSERT_TRUE(RunUntil(
        [&] {
            bolts.clear();
            for (engine::SceneObject* object : scene().AllObjects())
                if (auto* bolt = object->GetComponent<HitscanAttack>(); bolt && bolt->isPending())
                    bolts.push_back(bolt);
            return !bolts.empty();
        },
        2));
    // Points follow the targetter's own order, which need not be the order in which the targets
    // were made, so the expectations index this list.
    const auto& inRange = targetter.GetAllTargets();
    ASSERT_EQ(inRange.size(), 3u);
    ASSERT_EQ(bolts.size(), 3u) << "one volley: a bolt per target";
    for (std::size_t i = 0; i < 3; ++i) {
        const auto bolt = std::find_if(bolts.begin(), bolts.end(),
                                       [&](HitscanAttack* b) { return b->enemy() == inRange[i].get(); });
        ASSERT_NE(bolt, bolts.end());
        // Each bolt waits at its firing point for its own target: points 0, 1, 0.
        EXPECT_EQ((*bolt)->origin(), at[i % 2]) << "target " << i;
        EXPECT_EQ((*bolt)->transform().position(), at[i % 2]) << "target " << i;
    }
}

// Damage falls due after the bolt's delay and not on launch. With 15 damage and 0.3 s, health is
// still 100 at 0.25 s and is 85 at 0.35 s, when the bolt is already back in its pool.
TEST_F(LauncherTest, AHitscanBoltHitsAfterItsDelayWithSparksAndGoesBackToItsPool) {
    auto& launcher = MakeLauncher<HitscanLauncher>();
    Targetable& target = MakeTarget({4, 0.5f, 0});
    engine::SceneObject& sparks = HitSparksTemplate();
    engine::SceneObject& prefab = BoltTemplate(15, 0.3f, &sparks);
    launcher.Launch(target, prefab, {&Point("Muzzle", {0, 2, 0}, tower)});
    RunSeconds(0.25);
    EXPECT_EQ(target.configuration.currentHealth, 100);
    EXPECT_EQ(InPlay(prefab), 1u);
    RunSeconds(0.1);
    EXPECT_EQ(target.configuration.currentHealth, 85);
    EXPECT_TRUE(AllBack(prefab));
    // The sparks show where the target is, then put themselves away.
    ASSERT_EQ(InPlay(sparks), 1u);
    for (engine::SceneObject* object : scene().AllObjects())
        if (object->activeInHierarchy() && object->GetComponent<engine::ParticleEffect>()) {
            EXPECT_EQ(object->transform().position(), target.position());
            EXPECT_TRUE(object->GetComponent<engine::ParticleEffect>()->isPlaying());
        }
    RunSeconds(0.6);
    EXPECT_TRUE(AllBack(sparks));
    // Runs well past another delay, so a bolt that went on counting after its return would show as
    // a second loss of 15.
    RunSeconds(1);
    EXPECT_EQ(target.configuration.currentHealth, 85);  // one hit per bolt
}

// Targets leave play by Remove and by destruction, both while a bolt is already waiting for them.
// The bolt has to let go of its enemy at that moment. Looking for a live target when the delay
// ends would not be enough, since a pooled agent may be back in play by then.
TEST_F(LauncherTest, AHitscanBoltWhoseTargetLeftPlayDoesNoDamageNotEvenWhenTheTargetComesBack) {
    auto& launcher = MakeLauncher<HitscanLauncher>();
    Targetable& removed = MakeTarget({4, 0.5f, 0}, glm::vec3(0), 100, "Removed");
    Targetable& destroyed = MakeTarget({5, 0.5f, 0}, glm::vec3(0), 100, "Destroyed");
    engine::SceneObject& prefab = BoltTemplate(15, 0.3f);
    launcher.Launch({&removed, &destroyed}, prefab, {&Point("Muzzle", {0, 2, 0}, tower)});
    removed.Remove();  // pooled agents leave play this way and come back later as new enemies
    removed.configuration.SetHealth(100);
    engine::Destroy(destroyed.sceneObject());
    RunSeconds(0.5);
    EXPECT_EQ(removed.configuration.currentHealth, 100);
    EXPECT_TRUE(AllBack(prefab));
    // Leaving out the first letter lets the search match both Error and error.
    EXPECT_FALSE(logs.Contains("rror"));
}

// What happens to a refused copy depends on the launcher: the mortar and the gun return it to its
// pool, while the homing launcher leaves it out. A template that is not poolable is turned away
// before any copy exists.
TEST_F(LauncherTest, AttackTemplatesThatCannotBePooledOrCarryTheWrongProjectileAreRefused) {
    Targetable& target = MakeTarget({6, 0.5f, 0});
    auto& mortar = MakeLauncher<BallisticLauncher>();
    engine::SceneObject& muzzle = Point("Muzzle", {0, 2, 0}, tower);
    // No Poolable: no copy at all, and the log names the template.
    engine::SceneObject& loose = scene().CreateObject("Loose", false);
    loose.AddComponent<BallisticProjectile>();
    const std::size_t objects = scene().AllObjects().size();
    mortar.Launch(target, loose, {&muzzle});
    EXPECT_EQ(scene().AllObjects().size(), objects);
    EXPECT_TRUE(logs.Contains("Loose"));
    // A homing missile given to the mortar: refused and put back, the pool intact.
    engine::SceneObject& missile = MissileTemplate();
    mortar.Launch(target, missile, {&muzzle});
    EXPECT_TRUE(logs.Contains("No ballistic projectile attached to projectile"));
    EXPECT_TRUE(AllBack(missile));
    // A shell given to a homing launcher: refused, left unfired where it was.
    auto& homing = scene().CreateObject("Homing").AddComponent<HomingLauncher>();
    engine::SceneObject& shell = ShellTemplate();
    homing.Launch(target, shell, {&muzzle});
    EXPECT_TRUE(logs.Contains("No HomingLinearProjectile attached to attack object"));
    // One copy still counts as in play because this launcher does not hand back what it refuses,
    // unlike the mortar above.
    EXPECT_EQ(InPlay(shell), 1u);
    // A missile given to a gun: back to its pool (nothing would ever put it away).
    scene().CreateObject("Gun").AddComponent<HitscanLauncher>().Launch(target, missile, {&muzzle});
    EXPECT_TRUE(AllBack(missile));
}

// An empty list of points and a list whose point was destroyed both fall back to the tower's own
// position. The tower stands at (2, 1, 2) and the lost point was at (0, 3, 0), so the recorded
// origins tell the two apart.
TEST_F(LauncherTest, ALauncherWithoutFiringPointsOrWithItsPointGoneFiresFromItself) {
    Targetable& target = MakeTarget({6, 0.5f, 0});
    auto& gun = MakeLauncher<HitscanLauncher>({2, 1, 2});
    engine::SceneObject& prefab = BoltTemplate(5, 0.2f, nullptr, 2);
    engine::SceneObject& gone = Point("Gone", {0, 3, 0}, tower);
    engine::DestroyNow(gone);
    gun.Launch(target, prefab, {});
    gun.Launch({&target, nullptr}, prefab, {&gone});
    std::vector<glm::vec3> origins;
    for (engine::SceneObject* object : scene().AllObjects())
        if (auto* bolt = object->GetComponent<HitscanAttack>(); bolt && bolt->isPending())
            origins.push_back(bolt->origin());
    EXPECT_EQ(origins, (std::vector<glm::vec3>{{2, 1, 2}, {2, 1, 2}}))
        << "an empty slot of the volley is skipped";
    RunSeconds(0.3);
    // Two bolts of 5 landed, so 100 goes down to 90.
    EXPECT_EQ(target.configuration.currentHealth, 90);
    EXPECT_TRUE(AllBack(prefab));
}

// The launcher sets the first heading at a led point and the missile then steers itself until
// contact. The target walks along x at 2 m/s some 14 m away, about 1.4 s of flight at speed 10, so
// the lead is close to 3 m.
TEST_F(LauncherTest, AHomingMissileLeadsItsTargetHomesInAndDamagesItWithItsSplash) {
    MakeGround();
    Targetable& target = MakeTarget({0, 0.5f, 14}, {2, 0, 0});
    auto& launcher = MakeLauncher<HomingLauncher>({0, 1, 0});
    engine::SceneObject& prefab = MissileTemplate(10, 2, nullptr, 20);
    RunFrames(3);
    launcher.Launch(target, prefab, {&Point("Muzzle", {0, 2, 0}, tower)});
    // Fired at the led point: ahead of where the target is now.
    engine::SceneObject* missile = nullptr;
    for (engine::SceneObject* object : scene().AllObjects())
        if (object->activeInHierarchy() && object->GetComponent<HomingLinearProjectile>()) missile = object;
    ASSERT_NE(missile, nullptr);
    // Aiming straight at the target would give almost no sideways speed after three frames of
    // walking. A lead of nearly 3 m in 14 gives about 2 m/s.
    EXPECT_GT(missile->GetComponent<engine::Rigidbody>()->velocity().x, 0.5f);
    EXPECT_TRUE(RunUntil([&] { return target.configuration.currentHealth < 100; }, 3));
    EXPECT_EQ(target.configuration.currentHealth, 80);
    RunFrames(2);
    EXPECT_TRUE(AllBack(prefab));
}

// Shells from the mortar ignore the colliders listed by the level, so a muzzle within the ground
// does not end the shot at launch. The shell's radius is 0.2 m and its centre starts at a height
// of 0.1 m, so it overlaps the ground from the first step.
TEST_F(LauncherTest, TheLevelsEnvironmentCollidersAreIgnoredByShellsFromTheMortar) {
    engine::BoxCollider& ground = MakeGround();
    engine::SceneObject& levelObject = scene().CreateObject("Level", false);
    auto& level = levelObject.AddComponent<LevelManager>();
    level.environmentColliders.emplace_back(&ground);
    levelObject.SetActive(true);
    Targetable& target = MakeTarget({9, 0.5f, 0});
    auto& mortar = MakeLauncher<BallisticLauncher>({0, 0, 0});
    engine::SceneObject& prefab = ShellTemplate(12, 1);
    mortar.Launch(target, prefab, {&Point("Muzzle", {0, 0.1f, 0}, tower)});  // inside the ground's skin
    ASSERT_EQ(InPlay(prefab), 1u);
    // Long enough for a contact with the ground to have ended the shot, yet shorter than the time
    // for which a shell ignores listed colliders, which lies between 0.3 and 0.4 s.
    RunSeconds(0.2);
    EXPECT_EQ(InPlay(prefab), 1u) << "still flying";
    EXPECT_TRUE(RunUntil([&] { return InPlay(prefab) == 0; }, 3));
}

// At 8 m/s the flat range is v * v / g, or 64 / 9.81, and the target is 20 m away, so no arc
// reaches it. With the tower at x = 20, a failed aim that became a shot towards the origin would
// end far from the expected spot.
TEST_F(LauncherTest, AShellOutOfReachDropsAtTheMuzzleInsteadOfFlyingToTheMiddleOfTheMap) {
    MakeGround();
    Targetable& target = MakeTarget({40, 0.5f, 0}, {1, 0, 0});
    auto& mortar = MakeLauncher<BallisticLauncher>({20, 0, 0});
    engine::SceneObject& prefab = ShellTemplate(8, 1);  // reaches about 6.5 m
    RunFrames(3);
    mortar.Launch(target, prefab, {&Point("Muzzle", {20, 2, 0}, tower)});
    EXPECT_TRUE(RunUntil([&] { return AllBack(prefab); }, 2));
    // The pool holds one copy, so taking from it gives the shell that just landed, still at the
    // place where it ended.
    engine::SceneObject& shell = Poolable::TryGetPoolable(prefab);
    EXPECT_NEAR(glm::distance(shell.transform().position(), glm::vec3(20, 0.2f, 0)), 0, 0.3f);
}

// Shots must not depend on their launcher or muzzle once they are out. The bolt is still pending
// and the shell and missile are in flight when the tower goes, and they must still do their damage
// and return, the missile's trail included.
TEST_F(LauncherTest, ASoldTowersShotsInFlightEndNormallyAndThePoolsStayWhole) {
    MakeGround();
    Targetable& target = MakeTarget({8, 0.5f, 0});
    engine::SceneObject& bolt = BoltTemplate(5, 0.5f);
    engine::SceneObject& shell = ShellTemplate(12, 2, 10);
    engine::SceneObject& trail = TrailTemplate();
    engine::SceneObject& missile = MissileTemplate(10, 2, &trail, 10);
    auto& gun = MakeLauncher<HitscanLauncher>();
    engine::SceneObject& muzzle = Point("Muzzle", {0, 2, 0}, tower);
    tower->AddComponent<BallisticLauncher>();
    tower->AddComponent<HomingLauncher>();
    gun.Launch(target, bolt, {&muzzle});
    tower->GetComponent<BallisticLauncher>()->Launch(target, shell, {&muzzle});
    tower->GetComponent<HomingLauncher>()->Launch(target, missile, {&muzzle});
    RunFrames(2);
    engine::Destroy(*tower);  // sold
    RunSeconds(3);
    EXPECT_EQ(target.configuration.currentHealth, 100 - 5 - 10 - 10);
    EXPECT_TRUE(AllBack(bolt));
    EXPECT_TRUE(AllBack(shell));
    EXPECT_TRUE(AllBack(missile));
    EXPECT_TRUE(AllBack(trail));
}

// Contact, the kill height and the timer may ask for the shell's return at almost the same moment,
// and the pool must take it once. If it were listed twice, two later shots could share one object.
TEST_F(LauncherTest, AnAttackReturnedTwiceGoesBackOnce) {
    MakeGround();
    Targetable& target = MakeTarget({0, 0.5f, 1});
    engine::SceneObject& prefab = ShellTemplate(4, 1, 10);
    engine::SceneObject& shell = Poolable::TryGetPoolable(prefab);
    // It touches the target and falls below the kill height in the same step, and a timer ends it as well.
    shell.AddComponent<SelfDestroyTimer>().time = 0.02f;
    // The shell flies at about y = 0.5, so a kill height of 10 makes it count as fallen at once.
    shell.GetComponent<TowerDefense::Towers::Projectiles::ContactDestroyer>()->yDestroyPoint = 10;
    shell.GetComponent<BallisticProjectile>()->FireAtVelocity({0, 0.5f, 0}, {0, 0, 5});
    RunFrames(5);
    EXPECT_FALSE(logs.Contains("rror"));
    auto* pool = PoolOf(prefab);
    EXPECT_EQ(pool->available(), 1u);
    EXPECT_EQ(pool->size(), 1u);
    EXPECT_EQ(&Poolable::TryGetPoolable(prefab), &shell);
    (void)target;
}

// The countdown has to start over at each enabling, because a pooled object keeps its components
// between uses. The pool holds one smoke, so the second round tests the same timer that ran out in
// the first.
TEST_F(LauncherTest, ASelfDestroyTimerPutsItsObjectAwayFiveSecondsAfterEachEnabling) {
    engine::SceneObject& prefab = Template("Smoke", 1);
    prefab.AddComponent<SelfDestroyTimer>();
    int deaths = 0;
    for (int round = 0; round < 2; ++round) {
        engine::SceneObject& smoke = Poolable::TryGetPoolable(prefab);
        smoke.GetComponent<SelfDestroyTimer>()->death.AddHandler(this, [&] { ++deaths; });
        RunSeconds(4.9);
        EXPECT_TRUE(smoke.activeSelf());
        RunSeconds(0.15);
        EXPECT_FALSE(smoke.activeSelf()) << "round " << round;
        EXPECT_EQ(deaths, round + 1);
        // The same smoke comes back in the next round, so this round's handler is taken off and
        // deaths goes up by one per round.
        smoke.GetComponent<SelfDestroyTimer>()->death.RemoveHandler(this);
    }
    EXPECT_TRUE(AllBack(prefab));
}

// The trail is a pooled object of its own that follows the missile without being its child, since
// a child would vanish when the missile is put away. Its 0.8 s timer must wait for the missile's
// end. The flight covers about 19 m at 8 m/s, some 2.4 s, so at 1.5 s a timer started at launch
// would already have run out.
TEST_F(LauncherTest, ATrailOutlivesItsMissileByItsTimerAndDoesNotExpireInFlight) {
    MakeGround();
    Targetable& target = MakeTarget({0, 0.5f, 20});
    engine::SceneObject& trail = TrailTemplate(0.8f);
    engine::SceneObject& prefab = MissileTemplate(8, 1, &trail);
    auto& launcher = MakeLauncher<HomingLauncher>();
    launcher.Launch(target, prefab, {&Point("Muzzle", {0, 1, 0}, tower)});
    engine::SceneObject* missile = nullptr;
    engine::SceneObject* effect = nullptr;
    for (engine::SceneObject* object : scene().AllObjects()) {
        if (!object->activeInHierarchy()) continue;
        if (object->GetComponent<HomingLinearProjectile>()) missile = object;
        if (object->GetComponent<engine::TrailRenderer>()) effect = object;
    }
    ASSERT_NE(missile, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->parent(), nullptr);
    RunSeconds(1.5);  // longer than the trail's timer, and still flying
    EXPECT_TRUE(missile->activeSelf());
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_NEAR(glm::distance(effect->transform().position(), missile->transform().position()), 0, 0.2f);
    EXPECT_GT(effect->GetComponent<engine::TrailRenderer>()->points().size(), 10u);
    EXPECT_TRUE(RunUntil([&] { return !missile->activeSelf(); }, 2));
    const glm::vec3 end = effect->transform().position();
    // Checks at 0.7 s and 0.85 s after the missile's end bracket the trail's 0.8 s timer.
    RunSeconds(0.7);
    EXPECT_TRUE(effect->activeSelf()) << "fading out where the missile ended";
    EXPECT_FALSE(effect->GetComponent<engine::ParticleEffect>()->isPlaying());
    EXPECT_EQ(effect->transform().position(), end);
    RunSeconds(0.15);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_TRUE(AllBack(trail));
    EXPECT_FALSE(effect->GetComponent<TowerDefense::Effects::PoolableEffect>()->effectsEnabled());

    // The next missile's trail comes out switched on again, with no streak from its last flight.
    launcher.Launch(target, prefab, {&Point("Muzzle2", {3, 1, 0}, tower)});
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(effect->GetComponent<engine::TrailRenderer>()->enabled());
    EXPECT_TRUE(effect->GetComponent<engine::ParticleEffect>()->isEmitting());
    // Old points left in the renderer would draw a line from the last impact to the new muzzle.
    EXPECT_TRUE(effect->GetComponent<engine::TrailRenderer>()->points().empty());

    // Fired again while still in flight: the first trail finishes on its own, the new one follows.
    RunFrames(5);
    // The missile pool has one copy, so the old pointer is the missile now in flight. Firing it
    // again must release the first trail and take a second one.
    missile->GetComponent<HomingLinearProjectile>()->FireAtPoint({-3, 1, 0}, target.position());
    EXPECT_EQ(InPlay(trail), 2u);
    // Just over the first trail's 0.8 s. The missile has about 20 m to fly at 8 m/s, so its new
    // trail is still out.
    RunSeconds(0.85);
    EXPECT_EQ(InPlay(trail), 1u);
}

// The choice is made when the object is activated. With two effects the default goes off and the
// mobile one on. With one effect in both slots the result must be on, so hiding the default may
// not have the last word.
TEST_F(LauncherTest, TheMobileParticlesShowAndTheDefaultOnesOnlyWhenTheyAreTheSame) {
    engine::SceneObject& holder = scene().CreateObject("Effects", false);
    auto& rich = holder.CreateChild("Rich").AddComponent<engine::ParticleEffect>();
    auto& light = holder.CreateChild("Light").AddComponent<engine::ParticleEffect>();
    light.sceneObject().SetActive(false);
    auto& selector = holder.AddComponent<TowerDefense::Effects::MobileParticleSelector>();
    selector.defaultParticles = &rich;
    selector.mobileParticles = &light;
    holder.SetActive(true);
    EXPECT_FALSE(rich.sceneObject().activeSelf());
    EXPECT_TRUE(light.sceneObject().activeSelf());

    engine::SceneObject& single = scene().CreateObject("Single", false);
    auto& only = single.CreateChild("Only").AddComponent<engine::ParticleEffect>();
    only.sceneObject().SetActive(false);
    auto& same = single.AddComponent<TowerDefense::Effects::MobileParticleSelector>();
    same.defaultParticles = same.mobileParticles = &only;
    single.SetActive(true);
    EXPECT_TRUE(only.sceneObject().activeSelf());
}

// Adds a level to the launcher tests, because a super tower's life depends on the level's state:
// it starts once the waves run, and without a level there is no life timer.
class SuperTowerTest : public LauncherTest {
protected:
    LevelManager& MakeLevel() {
        engine::SceneObject& object = scene().CreateObject("Level", false);
        auto& level = object.AddComponent<LevelManager>();
        object.SetActive(true);
        return level;
    }
};

// The life timer is made when the level leaves Building, not when the tower is placed. Once it
// runs out, death is raised every frame for as long as the tower exists, so a handler has to cope
// with repeated calls.
TEST_F(SuperTowerTest, ItsLifeStartsOnlyWhenTheWavesStartAndThenDeathKeepsComing) {
    LevelManager& level = MakeLevel();
    ASSERT_EQ(level.levelState(), LevelState::Building);
    auto& launcher = MakeLauncher<SuperTowerLauncher>();
    int deaths = 0;
    launcher.death.AddHandler(this, [&] { ++deaths; });
    RunSeconds(12);
    EXPECT_EQ(launcher.lifeTimer(), nullptr);
    EXPECT_EQ(deaths, 0);
    level.BuildingCompleted();
    // 590 frames stop just short of the 10 s life, and the next half second must contain the first
    // death.
    RunFrames(590);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(RunUntil([&] { return deaths > 0; }, 0.5f));
    EXPECT_NEAR(launcher.lifeTimer()->currentTime(), 10, 2 * kFrame);
    EXPECT_EQ(deaths, 1);
    RunFrames(3);
    EXPECT_EQ(deaths, 4);     // every frame until the tower is gone
    engine::Destroy(*tower);  // gone at the end of the next frame
    RunFrames(1);
    // The frame that carries out the destruction may still raise death, so the count is taken
    // after it.
    const int last = deaths;
    RunFrames(3);
    EXPECT_EQ(deaths, last);
}

// A tower placed after building has ended must act on the level's present state when it starts,
// instead of waiting for a change. The second half destroys the level and runs past the default 10
// s to show that no timer is made.
TEST_F(SuperTowerTest, PlacedWhileWavesRunItStartsItsLifeAtOnceAndWithoutALevelItNeverDies) {
    LevelManager& level = MakeLevel();
    level.BuildingCompleted();
    auto& launcher = MakeLauncher<SuperTowerLauncher>({0, 2, 0}, false);
    launcher.towerLifeSpan = 2;
    int deaths = 0;
    launcher.death.AddHandler(this, [&] { ++deaths; });
    tower->SetActive(true);
    RunFrames(115);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(RunUntil([&] { return deaths > 0; }, 0.2f));
    engine::Destroy(level.sceneObject());
    RunFrames(1);
    auto& lonely = MakeLauncher<SuperTowerLauncher>();
    RunSeconds(11);
    EXPECT_EQ(lonely.lifeTimer(), nullptr);
}

// Three targets give one missile, which leaves along the turret's facing tilted up by 45 degrees
// and not towards its target. No frame runs in this test, so the attack affector fires nothing by
// itself and the single volley is the direct Launch call.
TEST_F(SuperTowerTest, AVolleyIsOneMissileFiredAlongTheTurretTiltedUpThatThenHomes) {
    Targetable& a = MakeTarget({20, 0.5f, 20});
    Targetable& b = MakeTarget({-20, 0.5f, 20});
    Targetable& c = MakeTarget({0, 0.5f, 28});
    auto& launcher = MakeLauncher<SuperTowerLauncher>({0, 2, 0}, false);
    EXPECT_NEAR(glm::length(launcher.FireDirection() - glm::normalize(glm::vec3(0, 1, 1))), 0, 1e-4f)
        << "without a turret: the tower's own forward, tilted";
    // The tower's attack affector and the turret its targetter turns.
    auto& range = tower->AddComponent<engine::SphereCollider>();
    range.SetTrigger(true);
    range.SetRadius(30);
    auto& targetter = tower->AddComponent<TowerDefense::Targetting::Targetter>();
    engine::SceneObject& turret = Point("Turret", {0, 2, 0}, tower);
    targetter.turret = &turret;
    tower->AddComponent<TowerDefense::Affectors::AttackAffector>().towerTargetter = &targetter;
    tower->SetActive(true);
    turret.transform().SetEulerAngles({0, 90, 0});  // facing +x
    const glm::vec3 direction = launcher.FireDirection();
    EXPECT_NEAR(direction.y, std::sin(glm::radians(45.0f)), 1e-4f);
    EXPECT_NEAR(direction.x, std::cos(glm::radians(45.0f)), 1e-4f);
    // A capacity of 3 has room for one missile per target, so the single copy in play is the
    // launcher's choice and not a shortage.
    engine::SceneObject& prefab = MissileTemplate<WobblingHomingProjectile>(9, 3);
    launcher.Launch({&a, &b, &c}, prefab, {&Point("Muzzle", {0, 3, 0}, tower)});
    EXPECT_EQ(InPlay(prefab), 1u);
    engine::SceneObject* missile = nullptr;
    for (engine::SceneObject* object : scene().AllObjects())
        if (object->activeInHierarchy() && object->GetComponent<WobblingHomingProjectile>()) missile = object;
    ASSERT_NE(missile, nullptr);
    auto* wobbler = missile->GetComponent<WobblingHomingProjectile>();
    EXPECT_NEAR(glm::length(missile->GetComponent<engine::Rigidbody>()->velocity() - direction * 9.0f), 0,
                1e-3f);
    const Targetable* chosen = wobbler->homingTarget();
    EXPECT_TRUE(chosen == &a || chosen == &b || chosen == &c);
}

// Steady fire must run on reused objects alone. The pools are filled first, then their sizes and
// the scene's object count are recorded, and both must be unchanged after the last shot has ended.
TEST_F(LauncherTest, TwoHundredShotsFiredAndLandedLeaveEveryPoolWholeAndCreateNothingAfterWarmUp) {
    MakeGround();
    engine::SceneObject& sparks = HitSparksTemplate(20);
    engine::SceneObject& trail = TrailTemplate(0.3f, 12);
    engine::SceneObject& bolt = BoltTemplate(1, 0.1f, &sparks, 8);
    engine::SceneObject& shell = ShellTemplate(12, 8, 1);
    engine::SceneObject& missile = MissileTemplate(12, 8, &trail, 1);
    // Warm-up: each pool made at its template's capacity, as a scene's pool manager lists them.
    for (engine::SceneObject* prefab : {&sparks, &trail, &bolt, &shell, &missile})
        Poolable::TryPool(Poolable::TryGetPoolable(*prefab));
    std::vector<Targetable*> targets;
    for (int i = 0; i < 5; ++i)
        targets.push_back(&MakeTarget({-8.0f + 4 * i, 0.5f, 10}, glm::vec3(0), 1e6f));
    auto& gun = MakeLauncher<HitscanLauncher>();
    tower->AddComponent<BallisticLauncher>();
    tower->AddComponent<HomingLauncher>();
    const TowerDefense::Towers::ILauncher::FiringPoints points{&Point("Left", {-1, 2, 0}, tower),
                                                               &Point("Right", {1, 2, 0}, tower)};
    const auto volley = [&] {
        gun.Launch(targets, bolt, points);
        tower->GetComponent<BallisticLauncher>()->Launch(*targets[2], shell, points);
        tower->GetComponent<HomingLauncher>()->Launch(*targets[1], missile, points);
    };
    const auto sizes = [&] {
        std::vector<std::size_t> out;
        for (engine::SceneObject* prefab : {&sparks, &trail, &bolt, &shell, &missile})
            out.push_back(PoolOf(*prefab)->size());
        return out;
    };
    const std::vector<std::size_t> warm = sizes();
    // Taken after the targets, tower and points exist, so any growth comes from firing.
    const std::size_t objects = scene().AllObjects().size();
    int shots = 0;
    // A volley is 5 bolts, a shell and a missile, so the loop ends after 29 volleys with 203
    // shots. The 12 frames between volleys outlast the bolts' 0.1 s delay, so a pool of 8 can
    // serve 5 at a time.
    while (shots < 200) {
        volley();
        shots += 7;
        RunFrames(12);
    }
    RunSeconds(3);
    EXPECT_EQ(sizes(), warm) << "no pool grew";
    EXPECT_EQ(scene().AllObjects().size(), objects) << "no object was made after warm-up";
    for (engine::SceneObject* prefab : {&sparks, &trail, &bolt, &shell, &missile})
        EXPECT_TRUE(AllBack(*prefab)) << prefab->name();
    // Each shot does 1 damage and a splash may reach more than one target, so the total is at
    // least 203 and may be higher.
    double damage = 0;
    for (Targetable* t : targets)
        damage += 1e6 - t->configuration.currentHealth;
    EXPECT_GE(damage, shots) << "every shot landed";
}

}  // namespace
}  // namespace weapons_test
