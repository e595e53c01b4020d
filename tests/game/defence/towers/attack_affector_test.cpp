// The attack affector: its rate of fire, whom it fires at, what a shot is worth, and what it does when a
// template pairs it wrongly.
#include "game/defence/agents/SplashDamager.h"
#include "tests/game/defence/towers/TowerFixture.h"

namespace towers_test {
namespace {

// Runs an attack affector through the frame loop and judges it by the shots its recording launcher
// keeps. The constructor puts the sensor sphere, targetter, affector and launcher on one object;
// the targetter picks from the targets inside the sphere, and the affector turns that pick into
// launches as its fire timer runs out. At fireRate 2 a shot falls due every 0.5 s, and the waits
// in the tests are set around that interval.
class AttackAffectorTest : public TowerTest {
protected:
    AttackAffectorTest() {
        // Created inactive so that the sphere, targetter, projectile and launcher are in place
        // before the object goes live; Initialize comes last and gives the affector its side.
        gun = &scene().CreateObject("Gun", false);
        auto& sphere = gun->AddComponent<engine::SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetRadius(5);
        targetter = &gun->AddComponent<Targetter>();
        attack = &gun->AddComponent<AttackAffector>();
        attack->fireRate = 2;
        attack->towerTargetter = targetter;
        shell.AddComponent<ActionGameFramework::Health::Damager>().damage = 12;
        attack->projectile = &shell;
        launcher = &gun->AddComponent<RecordingLauncher>();
        gun->SetActive(true);
        attack->Initialize(&players);
    }

    std::vector<double> ShotTimes() const {
        std::vector<double> times;
        for (const auto& shot : launcher->shots)
            times.push_back(shot.time);
        return times;
    }

    engine::SceneObject* gun = nullptr;
    engine::SceneObject shell{"Shell"};
    Targetter* targetter = nullptr;
    AttackAffector* attack = nullptr;
    RecordingLauncher* launcher = nullptr;
};

TEST_F(AttackAffectorTest, FireRateTwoShootsAtOnceOnTrackingThenEveryHalfSecond) {
    RunSeconds(1);  // the fire timer runs down with nothing to shoot at
    // 30 m is far outside the 5 m sphere, so the move to 2 m below is what brings the target into
    // range, with the timer already run down.
    Targetable& target = MakeTarget("Target", {30, 0, 0}, &enemies);
    RunFrames(1);
    target.transform().SetPosition({2, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return attack->trackingEnemy() != nullptr; }, 1));
    const double tracked = engine::Time::Now().time();
    RunFrames(1);
    ASSERT_EQ(launcher->shots.size(), 1u) << "the first shot comes as soon as the target is tracked";
    EXPECT_LE(launcher->shots[0].time - tracked, kFrame * 1.01);
    // Together with the shot already fired, 1.6 s leaves room for those at about 0.5, 1.0 and 1.5
    // s, but not for the one at 2.0 s: four in all.
    RunSeconds(1.6);
    const std::vector<double> times = ShotTimes();
    ASSERT_EQ(times.size(), 4u);
    // Shots fall on frames, so an interval may be off by up to one frame; the factor 1.01 absorbs
    // rounding.
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 0.5, kFrame * 1.01) << "shot " << i;
    for (const auto& shot : launcher->shots)
        EXPECT_EQ(shot.targets, std::vector<Targetable*>{&target});
}

TEST_F(AttackAffectorTest, ATargetLeavingStopsTheFiring) {
    Targetable& target = MakeTarget("Target", {2, 0, 0}, &enemies);
    RunSeconds(0.6);
    ASSERT_FALSE(launcher->shots.empty());
    target.transform().SetPosition({40, 0, 0});
    RunFrames(2);
    ASSERT_EQ(attack->trackingEnemy(), nullptr);
    // Counted only once tracking has ended, so a shot fired during the two frames of leaving does
    // not matter. At this rate the 2 s below would otherwise add about four.
    const std::size_t fired = launcher->shots.size();
    RunSeconds(2);
    EXPECT_EQ(launcher->shots.size(), fired);
}

TEST_F(AttackAffectorTest, ADisabledAffectorHoldsItsFireWhileTheTargetterGoesOnSensing) {
    attack->SetEnabled(false);
    MakeTarget("Target", {2, 0, 0}, &enemies);
    RunSeconds(1);
    EXPECT_TRUE(launcher->shots.empty());
    EXPECT_NE(attack->trackingEnemy(), nullptr);
    attack->SetEnabled(true);
    // The second spent disabled must not count: 0.45 s is short of the 0.5 s interval, and the
    // further 0.1 s passes it.
    RunSeconds(0.45);
    EXPECT_TRUE(launcher->shots.empty()) << "the fire timer ran only while enabled";
    RunSeconds(0.1);
    EXPECT_EQ(launcher->shots.size(), 1u);
}

TEST_F(AttackAffectorTest, AMultiAttackShootsEveryLiveTargetInRange) {
    attack->isMultiAttack = true;
    Targetable& a = MakeTarget("A", {1, 0, 0}, &enemies);
    Targetable& b = MakeTarget("B", {0, 0, 3}, &enemies);
    Targetable& c = MakeTarget("C", {-2, 0, 0}, &enemies);
    MakeTarget("Friend", {0, 0, -2}, &players);
    RunFrames(3);
    c.configuration.SetHealth(0);  // dead but still listed
    // Earlier shots may still include C, so only those fired after its death are looked at.
    launcher->shots.clear();
    RunSeconds(0.5);
    ASSERT_FALSE(launcher->shots.empty());
    EXPECT_EQ(launcher->shots.back().targets, (std::vector<Targetable*>{&a, &b}));
}

TEST_F(AttackAffectorTest, AShotIsWorthTheDamagerAndTheSplashTogether) {
    EXPECT_FLOAT_EQ(attack->GetProjectileDamage(), 12);
    // Added to the same shell without a new Initialize: the damage is summed from the projectile's
    // components at each call, here 12 + 5 = 17.
    shell.AddComponent<TowerDefense::Towers::Projectiles::SplashDamager>().damageAmount = 5;
    EXPECT_FLOAT_EQ(attack->GetProjectileDamage(), 17);
    attack->projectile = nullptr;
    EXPECT_FLOAT_EQ(attack->GetProjectileDamage(), 0);
    EXPECT_EQ(attack->damagerProjectile(), nullptr);
}

TEST_F(AttackAffectorTest, TheRangeAndColourComeFromTheTargetterAndTheAffector) {
    attack->radiusEffectColor = engine::Color(0.2f, 0.4f, 1, 1);
    TowerDefense::Towers::ITowerRadiusProvider& provider = *attack;
    EXPECT_FLOAT_EQ(provider.effectRadius(), 5);
    EXPECT_EQ(provider.effectColor(), engine::Color(0.2f, 0.4f, 1, 1));
    EXPECT_EQ(provider.targetter(), targetter);
    attack->SetSearchRate(0.25f);
    EXPECT_FLOAT_EQ(targetter->searchRate, 0.25f);
}

TEST_F(AttackAffectorTest, AnAffectorWithoutALauncherSaysSoAndFiresNothing) {
    // The fixture's launcher pointer dangles from here on, so the rest must not read its shots.
    // Initialize is called again to repeat the launcher lookup.
    engine::DestroyNow(*launcher);
    attack->Initialize(&players);
    EXPECT_TRUE(logs.Contains("[TOWER] The attack affector of /Gun has no launcher"));
    MakeTarget("Target", {2, 0, 0}, &enemies);
    RunSeconds(1);
    EXPECT_NE(attack->trackingEnemy(), nullptr);
}

}  // namespace
}  // namespace towers_test
