// The range sensor: which targets it keeps and in what order, which one it picks, how it lets go of them,
// and how its turret turns.
#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/game/defence/towers/TowerFixture.h"

namespace towers_test {
namespace {

// Checks a range sensor through its target list, its current target, its turret and the order of
// its events. Targets are placed or moved around a trigger sphere, and a few frames are run so
// that physics reports them and the targetter searches. Tests that care about order call Listen
// first and clear the record once the starting state is reached. With a searchRate of 0 a target
// is picked within those few frames; a rate of 0.5 leaves time to look at the list before the
// search.
class TargetterTest : public TowerTest {
protected:
    // Writes the targetter's events, in order, into `events`.
    void Listen(Targetter& targetter) {
        // Names are copied into the record when the event comes, so it stays readable after a
        // target is destroyed. lostTarget passes no target, hence the bare "lost".
        targetter.targetEntersRange.Add(this,
                                        [this](Targetable* t) { events.push_back("enters " + t->name()); });
        targetter.targetExitsRange.Add(this,
                                       [this](Targetable* t) { events.push_back("exits " + t->name()); });
        targetter.acquiredTarget.Add(this,
                                     [this](Targetable* t) { events.push_back("acquired " + t->name()); });
        targetter.lostTarget.Add(this, [this] { events.push_back("lost"); });
    }
    std::vector<std::string> events;
};

TEST_F(TargetterTest, OnEqualDistancesTheTargetThatEnteredLaterIsChosen) {
    Targetter& targetter = MakeTargetter({0, 0, 0}, 5, 0.5f);
    Listen(targetter);
    Targetable& first = MakeTarget("First", {20, 0, 0});
    Targetable& second = MakeTarget("Second", {-20, 0, 0});
    RunFrames(2);
    // The targets come in one after the other, frames apart, so the order of entry is certain.
    // Both end up 3 m from the sensor, which leaves only that order to decide between them.
    first.transform().SetPosition({3, 0, 0});
    RunFrames(3);
    second.transform().SetPosition({-3, 0, 0});
    RunFrames(3);
    ASSERT_EQ(targetter.GetAllTargets().size(), 2u);
    EXPECT_EQ(targetter.GetAllTargets()[0].get(), &first) << "in order of entry";
    EXPECT_EQ(targetter.GetTarget(), nullptr) << "the first search waits searchRate";
    RunSeconds(0.5);
    EXPECT_EQ(targetter.GetTarget(), &second);
    EXPECT_EQ(events, (std::vector<std::string>{"enters First", "enters Second", "acquired Second"}));
}

TEST_F(TargetterTest, TheNearestTargetIsChosenAndKeptWhenANearerOneComes) {
    Targetter& targetter = MakeTargetter({0, 0, 0});
    MakeTarget("Far", {4, 0, 0});
    Targetable& near = MakeTarget("Near", {0, 0, 2});
    RunFrames(3);
    EXPECT_EQ(targetter.GetTarget(), &near);
    // At 1 m it beats the current target's 2 m, but distance is compared only when a target has to
    // be chosen.
    MakeTarget("Nearer", {1, 0, 0});
    RunFrames(3);
    EXPECT_EQ(targetter.GetTarget(), &near) << "a current target stays";
    EXPECT_EQ(targetter.GetAllTargets().size(), 3u);
}

TEST_F(TargetterTest, ATrackedTargetLeavingRaisesExitThenLostAndTheNextSearchTakesAnother) {
    Targetter& targetter = MakeTargetter({0, 0, 0});
    Listen(targetter);
    Targetable& runner = MakeTarget("Runner", {1, 0, 0});
    RunFrames(3);
    // Added once the runner is tracked, so it joins the list without an "acquired" event and
    // stands ready as the replacement.
    Targetable& other = MakeTarget("Other", {0, 0, 4});
    RunFrames(3);
    ASSERT_EQ(targetter.GetTarget(), &runner);
    events.clear();
    runner.transform().SetPosition({30, 0, 0});
    RunFrames(3);
    // The exit is reported before the loss, so a listener hears which target left before it hears
    // that the current one is gone.
    EXPECT_EQ(events, (std::vector<std::string>{"exits Runner", "lost", "acquired Other"}));
    EXPECT_EQ(targetter.GetTarget(), &other);
    ASSERT_EQ(targetter.GetAllTargets().size(), 1u);
}

TEST_F(TargetterTest, ADeadEntryIsDroppedAtTheNextSearch) {
    Targetter& targetter = MakeTargetter({0, 0, 0}, 5, 0.5f);
    Targetable& dying = MakeTarget("Dying", {1, 0, 0});
    Targetable& living = MakeTarget("Living", {3, 0, 0});
    RunFrames(3);
    dying.configuration.SetHealth(0);  // dead, but never removed from play
    // Setting the health to 0 does not run the removal, so the dead target keeps its place until a
    // search. At 1 m it would win over the living one at 3 m if that search did not drop it first.
    ASSERT_EQ(targetter.GetAllTargets().size(), 2u);
    RunSeconds(0.5);
    EXPECT_EQ(targetter.GetTarget(), &living);
    ASSERT_EQ(targetter.GetAllTargets().size(), 1u);
    EXPECT_EQ(targetter.GetAllTargets()[0].get(), &living);
    // The targetter also takes its handler off the dropped target; one left behind would show up
    // in this count.
    EXPECT_EQ(dying.removed.count(), 0u) << "no longer watched";
}

TEST_F(TargetterTest, RemovedTargetsLeaveTheListAndATrackedOneIsLost) {
    Targetter& targetter = MakeTargetter({0, 0, 0});
    Listen(targetter);
    Targetable& tracked = MakeTarget("Tracked", {1, 0, 0});
    RunFrames(3);
    Targetable& waiting = MakeTarget("Waiting", {3, 0, 0});
    RunFrames(3);
    events.clear();
    // No frame runs between a removal and its checks: the list has to be right as soon as Remove
    // returns. An untracked target goes without an event, and a tracked one raises "lost" but no
    // "exits".
    waiting.Remove();
    EXPECT_EQ(targetter.GetAllTargets().size(), 1u);
    EXPECT_EQ(targetter.GetTarget(), &tracked);
    tracked.Remove();
    EXPECT_EQ(events, std::vector<std::string>{"lost"});
    EXPECT_TRUE(targetter.GetAllTargets().empty());
    EXPECT_EQ(targetter.GetTarget(), nullptr);
    EXPECT_EQ(tracked.removed.count(), 0u);
}

TEST_F(TargetterTest, ATargetDestroyedWhileTrackedIsLostWithoutADanglingEntry) {
    Targetter& targetter = MakeTargetter({0, 0, 0});
    Listen(targetter);
    Targetable& doomed = MakeTarget("Doomed", {1, 0, 0});
    RunFrames(3);
    ASSERT_EQ(targetter.GetTarget(), &doomed);
    events.clear();
    engine::DestroyNow(doomed.sceneObject());
    // These frames give the targetter the chance to raise a second "lost" or trip over the
    // destroyed target; exactly one event is expected.
    RunFrames(2);
    EXPECT_EQ(events, std::vector<std::string>{"lost"});
    EXPECT_EQ(targetter.GetTarget(), nullptr);
    EXPECT_TRUE(targetter.GetAllTargets().empty());
}

TEST_F(TargetterTest, OnlyTargetsItsSideMayHarmCount) {
    Targetter& targetter = MakeTargetter({0, 0, 0});
    // Set before the targets are made, so each is judged against this side as it enters. A target
    // with no side counts as one that may be harmed, which is why the crate is listed after the
    // foe.
    targetter.alignment = &players;
    MakeTarget("Friend", {1, 0, 0}, &players);
    Targetable& foe = MakeTarget("Foe", {2, 0, 0}, &enemies);
    Targetable& sideless = MakeTarget("Crate", {3, 0, 0});
    RunFrames(3);
    ASSERT_EQ(targetter.GetAllTargets().size(), 2u);
    EXPECT_EQ(targetter.GetAllTargets()[0].get(), &foe);
    EXPECT_EQ(targetter.GetAllTargets()[1].get(), &sideless);
    EXPECT_FALSE(targetter.IsTargetableValid(nullptr));
}

TEST_F(TargetterTest, ResetForgetsTargetsAndListenersAndLevelsTheTurret) {
    Targetter& targetter = MakeTargetter({0, 0, 0});
    targetter.turret = &targetter.sceneObject().CreateChild("Turret");
    Listen(targetter);
    Targetable& target = MakeTarget("Target", {1, 0, 0});
    RunFrames(3);
    ASSERT_EQ(targetter.GetTarget(), &target);
    targetter.ResetTargetter();
    EXPECT_EQ(targetter.GetTarget(), nullptr);
    EXPECT_TRUE(targetter.GetAllTargets().empty());
    // Listeners are dropped too, so whoever goes on using a targetter after a reset has to
    // subscribe again.
    EXPECT_FALSE(targetter.lostTarget.HasHandlers());
    EXPECT_FALSE(targetter.acquiredTarget.HasHandlers());
    EXPECT_EQ(target.removed.count(), 0u);
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    EXPECT_EQ(targetter.turret->transform().localRotation(), glm::quat(1, 0, 0, 0));
}

TEST(TargetterWrap, Wrap180KeepsAnglesWithinAHalfTurnEitherWay) {
    const struct {
        float angle, wrapped;
    } cases[] = {{0, 0}, {190, -170}, {-190, 170}, {360, 0}, {540, 180}, {-540, -180}, {725, 5}, {-30, -30}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Targetter::Wrap180(c.angle), c.wrapped) << c.angle;
}

TEST_F(TargetterTest, TheRangeIsTheUnscaledRadiusOfASphereOrCapsuleAndZeroOtherwise) {
    engine::SceneObject& object = scene().CreateObject("Shapes");
    // With a scale of 3, a scaled radius would come out as 12 for the sphere and 4.5 for the
    // capsule.
    object.transform().SetLocalScale({3, 3, 3});
    auto& targetter = object.AddComponent<Targetter>();
    auto& sphere = object.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(4);
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(1.5f);
    auto& box = object.AddComponent<engine::BoxCollider>();
    const struct {
        engine::Collider* collider;
        float radius;
    } cases[] = {{&sphere, 4}, {&capsule, 1.5f}, {&box, 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        // The collider is swapped by hand, so each shape is measured on the same targetter; a box
        // or no collider gives 0.
        targetter.attachedCollider = c.collider;
        EXPECT_FLOAT_EQ(targetter.effectRadius(), c.radius);
    }
}

TEST_F(TargetterTest, TheTurretAimsAtItsTargetWithinItsPitchRange) {
    // A radius of 10 keeps the target in range at each position below, the farthest being about
    // 7.1 m away. Losing it would send the turret into its idle behaviour.
    Targetter& targetter = MakeTargetter({0, 0, 0}, 10);
    targetter.turret = &targetter.sceneObject().CreateChild("Turret");
    // Positive pitch looks down: the turret may dip 60 degrees but rise only 30.
    targetter.turretXRotationRange = {-30, 60};
    Targetable& target = MakeTarget("Target", {5, 0, 0});
    RunFrames(3);
    const engine::Transform& turret = targetter.turret->transform();
    const struct {
        glm::vec3 at;
        bool onlyY;
        glm::vec3 forward;
    } cases[] = {
        {{5, 0, 0}, false, {1, 0, 0}},
        {{0, -5, 5}, false, glm::normalize(glm::vec3(0, -1, 1))},  // 45 degrees down
        {{0, -5, 5}, true, {0, 0, 1}},                             // level: the height is ignored
        {{0, 5, 0.1f}, false, {0, 0.5f, 0.866f}},                  // straight up, held at 30 degrees
    };
    for (const auto& c : cases) {
        target.transform().SetPosition(c.at);
        targetter.onlyYTurretRotation = c.onlyY;
        // One frame must be enough: a turret with a target snaps to its aim instead of turning
        // toward it.
        RunFrames(1);
        const glm::vec3 forward = turret.forward();
        EXPECT_NEAR(glm::distance(forward, c.forward), 0, 0.02f)
            << "at " << c.at.x << "," << c.at.y << "," << c.at.z << ": " << forward.x << "," << forward.y
            << "," << forward.z;
    }
}

TEST_F(TargetterTest, WithoutATargetTheTurretWaitsThenLevelsAndSweepsSlowly) {
    Targetter& targetter = MakeTargetter({0, 0, 0});
    targetter.turret = &targetter.sceneObject().CreateChild("Turret");
    // Wide enough that the 45 degree dip toward (0, -3, 3) is not cut.
    targetter.turretXRotationRange = {-90, 90};
    Targetable& target = MakeTarget("Target", {0, -3, 3});
    RunFrames(3);
    engine::Transform& turret = targetter.turret->transform();
    // Wrapped because Euler angles can come back a full turn apart, such as 315 for -45.
    const float aimedPitch = Targetter::Wrap180(turret.eulerAngles().x);
    ASSERT_NEAR(aimedPitch, 45, 0.5f);
    target.Remove();
    RunSeconds(1.9);
    EXPECT_NEAR(Targetter::Wrap180(turret.eulerAngles().x), aimedPitch, 0.01f) << "still while waiting";
    // The waits add up to 2.1 s: nothing may have moved at 1.9 s, and the idle motion has begun by
    // now.
    RunSeconds(0.2);
    glm::vec3 before = turret.eulerAngles();
    RunSeconds(1);
    const glm::vec3 after = turret.eulerAngles();
    EXPECT_LT(std::abs(Targetter::Wrap180(after.x)), std::abs(Targetter::Wrap180(before.x)))
        << "back toward level";
    // The difference is wrapped as well, since a yaw passing from 359 to 1 would otherwise read as
    // -358 instead of 2. One second lies between the samples, so the degrees turned are also the
    // speed.
    EXPECT_LE(std::abs(Targetter::Wrap180(after.y - before.y)), 39.5f) << "no faster than idleRotationSpeed";
}

}  // namespace
}  // namespace towers_test
