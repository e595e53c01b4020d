// The health model: records, their owners, sides, damage zones, splashes and the health bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "game/defence/agents/DamageZone.h"
#include "game/defence/agents/Damageable.h"
#include "game/defence/agents/DamageableListener.h"
#include "game/defence/agents/Damager.h"
#include "game/defence/agents/HealthVisualizer.h"
#include "game/defence/agents/SplashDamager.h"
#include "game/defence/agents/Targetable.h"
#include "tests/support/EngineFixture.h"

namespace {

using ActionGameFramework::Health::Damager;
using ActionGameFramework::Health::DamageTrigger;
using ActionGameFramework::Health::Targetable;
using Core::Health::Damageable;
using Core::Health::DamageableBehaviour;
using Core::Health::HealthChangeInfo;
using Core::Health::SimpleAlignment;

// Every event of a record (and of its owner, when given), in order, as "event old->new".
struct Journal {
    // Grows with each event until a test clears it; clearing between two actions leaves only the
    // events of the second.
    std::vector<std::string> lines;
    // Healths are cut to whole numbers in the text, so tests that compare lines should use whole
    // values. The handlers keep a pointer to the journal, which must stay where it is for as long
    // as the record can raise events.
    void Watch(Damageable& record) {
        // Builds one handler per event name. The inner lambda copies the name pointer, which stays
        // valid because string literals are passed in.
        const auto note = [this](const char* name) {
            return [this, name](HealthChangeInfo i) {
                lines.push_back(std::string(name) + " " + std::to_string(int(i.oldHealth)) + "->" +
                                std::to_string(int(i.newHealth)) + (i.damageAlignment ? " aligned" : ""));
            };
        };
        record.healthChanged.Add(this, note("healthChanged"), 1);
        record.damaged.Add(this, note("damaged"), 2);
        record.healed.Add(this, note("healed"), 3);
        record.died.Add(this, note("died"), 4);
        record.reachedMaxHealth.Add(this, [this] { lines.push_back("reachedMaxHealth"); });
    }
    // Follows both levels of the model: the record inside the owner, and the owner's own events.
    // Mixed in one list, they show how the two interleave.
    void Watch(DamageableBehaviour& owner) {
        Watch(owner.configuration);
        owner.died.Add(this, [this](DamageableBehaviour*) { lines.push_back("owner died"); });
        owner.removed.Add(this, [this](DamageableBehaviour*) { lines.push_back("owner removed"); });
        owner.hit.Add(this, [this](Core::Health::HitInfo) { lines.push_back("hit"); });
    }
};

// Writes the fields directly, so no event is raised and no limit applies. A test can thus set any
// starting point before or after a journal is attached.
void Health(Damageable& record, float current, float max = 100) {
    record.maxHealth = max;
    record.currentHealth = current;
}

TEST(Damageable, DamagePastZeroDiesOnceInOrder) {
    Damageable record;
    Health(record, 20);
    Journal journal;
    journal.Watch(record);
    HealthChangeInfo out;
    // 30 points against 20 stop at zero rather than reaching -10. The expected lines also fix what
    // each event carries: healthChanged has the old and the new health, while damaged and died
    // have 20 in both places.
    EXPECT_TRUE(record.TakeDamage(30, nullptr, out));
    EXPECT_EQ(record.currentHealth, 0);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"healthChanged 20->0", "damaged 20->20", "died 20->20"}));
    journal.lines.clear();
    // A dead record refuses further damage: the call returns false and raises nothing, which is
    // why death is announced only once.
    EXPECT_FALSE(record.TakeDamage(5, nullptr, out));
    EXPECT_TRUE(journal.lines.empty());
}

TEST(Damageable, NegativeDamageAndIncreasesHealButNeverAboveTheMaximum) {
    Damageable record;
    Health(record, 90);
    Journal journal;
    journal.Watch(record);
    HealthChangeInfo out;
    // Negative damage goes through the damage path, so 90 - (-5) gives 95 and the event is
    // damaged, not healed.
    EXPECT_TRUE(record.TakeDamage(-5, nullptr, out));
    EXPECT_EQ(record.currentHealth, 95);
    // 95 + 50 would be 145 and is cut to 100. Reaching the maximum adds reachedMaxHealth after
    // healed.
    record.IncreaseHealth(50);
    EXPECT_EQ(record.currentHealth, 100);
    EXPECT_TRUE(record.isAtMaxHealth());
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"healthChanged 90->95", "damaged 90->90", "healthChanged 95->100",
                                        "healed 0->0", "reachedMaxHealth"}));
}

TEST(Damageable, SidesDecideWhoMayHurtWhom) {
    SimpleAlignment player, enemy, loner;
    // Each side keeps its own list of opponents, so hostility in both directions needs an entry on
    // both.
    player.opponents.emplace_back(&enemy);
    enemy.opponents.emplace_back(&player);
    struct Case {
        const char* what;
        SimpleAlignment* attacker;
        SimpleAlignment* target;
        bool applied;
    };
    // A hit is refused only when both sides are known and the attacker does not list the target's
    // side. A missing side, on either end, lets the damage through; an empty opponents list, by
    // contrast, protects every target that has a side.
    const Case cases[] = {
        {"an opponent", &player, &enemy, true},
        {"a friend", &enemy, &enemy, false},
        {"a side without opponents on an aligned target", &loner, &enemy, false},
        {"a side without opponents on a target without a side", &loner, nullptr, true},
        {"no side on an aligned target", nullptr, &enemy, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each case, so an applied hit reads 50 - 10 = 40 whatever the cases
        // before it did.
        Damageable record;
        Health(record, 50);
        if (c.target) record.alignment.tessarObjectReference = c.target;
        HealthChangeInfo out;
        EXPECT_EQ(record.TakeDamage(10, c.attacker, out), c.applied);
        EXPECT_EQ(record.currentHealth, c.applied ? 40 : 50);
    }
}

TEST(Damageable, LimitsOfItsSetters) {
    Damageable record;
    Health(record, 10, 100);
    // Zero and negative maxima are ignored, with or without a starting health, so the 100 set
    // above stays.
    record.SetMaxHealth(0);
    record.SetMaxHealth(-3, 1);
    EXPECT_EQ(record.maxHealth, 100);
    // The second argument sets the starting health together with the maximum.
    record.SetMaxHealth(40, 30);
    EXPECT_EQ(record.maxHealth, 40);
    EXPECT_EQ(record.startingHealth, 30);
    record.SetHealth(500);
    EXPECT_EQ(record.currentHealth, 500) << "SetHealth has no limits";

    engine::LogCapture logs;
    // A record nobody configured has a maximum of 0, which would make the share a division by
    // zero. normalisedHealth logs this, sets the maximum to 1 and returns 0.5 / 1, so reading the
    // share changes the record.
    Damageable unset;
    unset.currentHealth = 0.5f;
    EXPECT_EQ(unset.normalisedHealth(), 0.5f);
    EXPECT_EQ(unset.maxHealth, 1);
    EXPECT_TRUE(logs.Contains("Max Health is 0"));
}

// Starts every test in an empty scene; Hurtable then adds owners with a maximum of 100 to it.
class HealthTest : public testing_support::EngineTest {
protected:
    HealthTest() {
        LoadScene("Range", [](engine::Scene&) {});
    }

    // The object is created inactive and switched on last, because the owner takes its current
    // health from startingHealth when it comes to life. Setting startingHealth on an active object
    // would come too late for that.
    template <typename T = DamageableBehaviour>
    T& Hurtable(const std::string& name, float health, const glm::vec3& at = {0, 0, 0}) {
        engine::SceneObject& object = scene().CreateObject(name, false);
        object.transform().SetPosition(at);
        T& owner = object.AddComponent<T>();
        owner.configuration.maxHealth = 100;
        owner.configuration.startingHealth = health;
        object.SetActive(true);
        return owner;
    }
};

TEST_F(HealthTest, AnOwnerStartsAtItsStartingHealthAndRemoveSkipsTheDeath) {
    DamageableBehaviour& owner = Hurtable("Tower", 60);
    EXPECT_EQ(owner.configuration.currentHealth, 60);
    Journal journal;
    journal.Watch(owner);
    // Remove brings the health to zero and raises removed, but neither damaged nor died, so
    // whatever rewards or reacts to a death stays quiet.
    owner.Remove();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"healthChanged 60->0", "owner removed"}));
}

TEST_F(HealthTest, KillDealsThePresentHealthFromNoSideThenTheOwnerLeavesPlay) {
    DamageableBehaviour& owner = Hurtable("Agent", 70);
    Journal journal;
    journal.Watch(owner);
    // The owner's own handler for the record's death runs inside the died event: it raises the
    // owner's died, sets the health to zero a second time (0->0) and raises removed. Only then
    // does the same died event reach the journal, and hit follows last, once the damage call on
    // the record has returned.
    owner.Kill();
    // The owner listens to its record's death from its creation, so it hears of it before the journal.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"healthChanged 70->0", "damaged 70->70", "owner died",
                                        "healthChanged 0->0", "owner removed", "died 70->70", "hit"}));
    journal.lines.clear();
    owner.TakeDamage(5, {}, nullptr);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"hit"})) << "refused damage still raises hit";
}

TEST_F(HealthTest, ATargetableEstimatesItsVelocityBetweenPhysicsSteps) {
    Targetable& target = Hurtable<Targetable>("Walker", 10);
    // Gives the target physics steps at its resting place, so that the next step has an earlier
    // position to compare with.
    RunFrames(2);
    // Move 1 unit between two fixed steps of 0.02 s: run exactly one fixed step after the move.
    target.transform().Translate({1, 0, 0});
    RunFrames(1, 0.02f);
    // 1 unit in one step of 0.02 s is 50 units per second.
    EXPECT_NEAR(target.velocity().x, 50.0f, 1e-3f);
    EXPECT_NEAR(target.velocity().z, 0.0f, 1e-6f);
}

// Opens the collision step to the tests, so a shell can go off without a real contact. An empty
// Collision is enough for it.
struct ExposedSplash : TowerDefense::Towers::Projectiles::SplashDamager {
    void Explode() { CollisionEnterStep(engine::Collision{}); }
};
// Opens the trigger step in the same way: a test hands over the collider that is supposed to have
// entered.
struct ExposedTrigger : DamageTrigger {
    void Enter(engine::Collider& other) { TriggerEnterStep(other); }
};

TEST_F(HealthTest, ASplashHurtsOnlyOpponentsInsideItsRadius) {
    SimpleAlignment player, enemy;
    player.opponents.emplace_back(&enemy);
    // Places a target with 100 health, a side and a small collider. The distances are measured
    // from the shell, which stays at the origin.
    const auto placed = [&](const char* name, const glm::vec3& at, SimpleAlignment& side) -> Targetable& {
        Targetable& t = Hurtable<Targetable>(name, 100, at);
        t.configuration.alignment.tessarObjectReference = &side;
        t.sceneObject().AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        return t;
    };
    Targetable& near1 = placed("Agent1", {0.4f, 0, 0}, enemy);
    Targetable& near2 = placed("Agent2", {0, 0, -0.5f}, enemy);
    Targetable& far = placed("Agent3", {2, 0, 0}, enemy);
    // Closer to the shell than either of the agents that are hurt, so its untouched health can
    // only come from its side, not from its distance.
    Targetable& tower = placed("Tower", {-0.3f, 0, 0}, player);
    auto& splash = scene().CreateObject("Shell").AddComponent<ExposedSplash>();
    splash.damageAmount = 25;
    splash.alignment.tessarObjectReference = &player;
    splash.Explode();
    EXPECT_EQ(near1.configuration.currentHealth, 75);
    EXPECT_EQ(near2.configuration.currentHealth, 75);
    EXPECT_EQ(far.configuration.currentHealth, 100);
    EXPECT_EQ(tower.configuration.currentHealth, 100);
}

TEST_F(HealthTest, ASplashOverMoreThanItsBufferHurtsAtMostSixtyFourAndWritesNoFurther) {
    std::vector<Targetable*> crowd;
    for (int i = 0; i < 80; ++i) {
        // The crowd spans only 0.079 units, so distance rules nobody out. Neither the targets nor
        // the shell get a side, and damage from no side is accepted by all of them.
        Targetable& t = Hurtable<Targetable>("A" + std::to_string(i), 100, {0.001f * i, 0, 0});
        t.sceneObject().AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        crowd.push_back(&t);
    }
    auto& splash = scene().CreateObject("Shell").AddComponent<ExposedSplash>();
    splash.damageAmount = 1;
    splash.Explode();
    int hurt = 0;
    for (Targetable* t : crowd)
        hurt += t->configuration.currentHealth < 100;
    // 16 of the 80 stay unhurt. Which ones is left open on purpose, since the test relies on no
    // order among the colliders found.
    EXPECT_EQ(hurt, 64);
}

TEST_F(HealthTest, ADamageTriggerScalesADamagersHitAndTellsTheDamager) {
    DamageableBehaviour& owner = Hurtable("Base", 100);
    auto& zone = owner.sceneObject().AddComponent<ExposedTrigger>();
    zone.damageScale = 2;
    engine::SceneObject& shell = scene().CreateObject("Shell");
    shell.transform().SetPosition({0, 1, 0});
    auto& damager = shell.AddComponent<Damager>();
    damager.SetDamage(15);
    // A negative damage is ignored and the 15 stays. Had it been taken, the zone would not bring
    // the base down to 70.
    damager.SetDamage(-4);
    auto& collider = shell.AddComponent<engine::SphereCollider>();
    std::vector<glm::vec3> told;
    damager.hasDamaged.Add(this, [&](glm::vec3 p) { told.push_back(p); });
    // The collider sits on the same object as the damager, which is how the zone gets from what
    // entered to the damage it carries. 15 times the scale of 2 takes 30 off 100.
    zone.Enter(collider);
    EXPECT_EQ(owner.configuration.currentHealth, 70);
    ASSERT_EQ(told.size(), 1u);
    // The damager is told a position, here that of the shell.
    EXPECT_EQ(told[0], glm::vec3(0, 1, 0));
}

TEST_F(HealthTest, TheHealthBarShowsTheShareOfHealthLeft) {
    DamageableBehaviour& owner = Hurtable("Agent", 100);
    engine::SceneObject& visual = owner.sceneObject().CreateChild("Health");
    engine::SceneObject& bar = visual.CreateChild("Bar");
    engine::SceneObject& background = visual.CreateChild("Background");
    // Kept inactive until the owner and both bars are assigned, so the visualizer finds them in
    // place when it starts.
    visual.SetActive(false);
    auto& visualizer = visual.AddComponent<Core::Health::HealthVisualizer>();
    visualizer.damageableBehaviour = &owner;
    visualizer.healthBar = &bar;
    visualizer.backgroundBar = &background;
    visual.SetActive(true);

    HealthChangeInfo out;
    // Changes the record directly, without going through the owner, so the bar must be following
    // the record's events. 25 of 100 left gives the bar 0.25 and the background the remaining
    // 0.75.
    owner.configuration.TakeDamage(75, nullptr, out);
    EXPECT_FLOAT_EQ(bar.transform().localScale().x, 0.25f);
    EXPECT_FLOAT_EQ(background.transform().localScale().x, 0.75f);
    EXPECT_TRUE(visual.activeSelf());
    owner.configuration.IncreaseHealth(75);
    EXPECT_FALSE(visual.activeSelf()) << "hidden at full health";
    visualizer.showWhenFull = true;
    // The new setting takes effect at the next health change, and setting 100 over 100 counts as
    // one. The visual is inactive at this point, so the visualizer must keep listening while its
    // object is switched off.
    owner.configuration.SetHealth(100);
    EXPECT_TRUE(visual.activeSelf());
}

TEST_F(HealthTest, AListenerForwardsTheEventsOnlyWhileEnabled) {
    DamageableBehaviour& owner = Hurtable("Agent", 100);
    auto& listener = owner.sceneObject().AddComponent<Core::Health::DamageableListener>();
    std::vector<std::string> heard;
    listener.damaged.AddHandler(this, [&](HealthChangeInfo) { heard.push_back("damaged"); });
    listener.hit.AddHandler(this, [&](Core::Health::HitInfo) { heard.push_back("hit"); });
    listener.healed.AddHandler(this, [&](HealthChangeInfo) { heard.push_back("healed"); });
    owner.TakeDamage(10, {}, nullptr);
    owner.configuration.IncreaseHealth(5);
    // damaged comes from the record during the call, and hit from the owner after it, hence their
    // order.
    EXPECT_EQ(heard, (std::vector<std::string>{"damaged", "hit", "healed"}));
    listener.SetEnabled(false);
    owner.TakeDamage(10, {}, nullptr);
    // A listener still attached would have added two entries, damaged and hit.
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
