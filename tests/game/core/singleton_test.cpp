// Single-instance components and runtime sets.
#include <gtest/gtest.h>

#include "engine/object/Scene.h"
#include "game/core/RuntimeSet.h"
#include "game/core/Singleton.h"
#include "tests/support/EngineFixture.h"

namespace {

// Checks which instance holds the slot as components are created, destroyed and loaded again, and
// how a runtime set keeps its members. The first instance takes the slot when its component is
// added. A later one still runs its creation step and lives until the frame ends, so the tests run
// a frame before expecting it gone. A persistent instance also moves out of its scene and so
// outlasts a reload.
struct Manager : Core::Utilities::Singleton<Manager> {
    int createdSteps = 0;
    void CreationStep() override {
        Singleton::CreationStep();
        ++createdSteps;  // runs on a duplicate too
    }
};

// A new instance starts at 0, so a changed state tells the original from a copy made by a reload.
struct Keeper : Core::Utilities::PersistentSingleton<Keeper> {
    int state = 0;
};

class SingletonTest : public testing_support::EngineTest {};

TEST_F(SingletonTest, TheFirstInstanceWinsAndALaterOneRemovesItsObjectAtTheFrameEnd) {
    auto& first = scene().CreateObject("First").AddComponent<Manager>();
    auto& secondObject = scene().CreateObject("Second");
    auto& second = secondObject.AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), &first);
    // The creation step runs inside AddComponent, so it has already happened here, with no frame
    // run.
    EXPECT_EQ(second.createdSteps, 1);
    engine::Ref<engine::SceneObject> ref(secondObject);
    EXPECT_TRUE(ref);  // destroyed only at the end of the frame
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Manager::instance(), &first);
}

TEST_F(SingletonTest, ADestroyedHolderReadsAsAbsentAndTheNextInstanceTakesTheSlot) {
    auto& holder = scene().CreateObject("Holder").AddComponent<Manager>();
    EXPECT_TRUE(Manager::instanceExists());
    engine::DestroyNow(holder.sceneObject());
    // No frame is needed: the slot reads as empty as soon as its holder is destroyed, and the next
    // instance can take it at once.
    EXPECT_FALSE(Manager::instanceExists());
    EXPECT_EQ(Manager::instance(), nullptr);
    auto& next = scene().CreateObject("Next").AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), &next);
}

TEST_F(SingletonTest, APersistentSingletonSurvivesAndItsCopyInAReloadedSceneRemovesItself) {
    // Builds a new Keeper on each load, so the second load makes a rival to the one that survived.
    engine().scenes().Register("Boot",
                               [](engine::Scene& s) { s.CreateObject("Profile").AddComponent<Keeper>(); });
    ASSERT_TRUE(engine().scenes().LoadNow("Boot"));
    Keeper* original = Keeper::instance();
    ASSERT_NE(original, nullptr);
    original->state = 42;
    RunFrames(1);
    ASSERT_TRUE(engine().scenes().LoadNow("Boot"));
    RunFrames(1);
    EXPECT_EQ(Keeper::instance(), original);
    EXPECT_EQ(Keeper::instance()->state, 42);
    // The original is the one surviving root. The active scene is empty because its Keeper removed
    // itself and took its object along.
    EXPECT_EQ(engine().scenes().surviving().roots().size(), 1u);
    EXPECT_TRUE(engine().scenes().active().roots().empty());
}

struct Member : engine::Component {};
struct MemberSet : RuntimeSet<Member> {};

TEST_F(SingletonTest, RuntimeSetsKeepEachMemberOnceInOrder) {
    MemberSet set;
    auto& a = scene().CreateObject("A").AddComponent<Member>();
    auto& b = scene().CreateObject("B").AddComponent<Member>();
    EXPECT_TRUE(set.Items.empty());
    set.Add(&a);
    set.Add(&b);
    // Adding a member again changes nothing and does not move it to the end, so the order stays a,
    // b.
    set.Add(&a);
    EXPECT_EQ(set.Items, (std::vector<Member*>{&a, &b}));
    // Not part of the set, so removing it leaves both members in place and raises no error.
    Member outsider;
    set.Remove(&outsider);
    EXPECT_EQ(set.Items.size(), 2u);
    set.Remove(&a);
    EXPECT_EQ(set.Items, (std::vector<Member*>{&b}));
}

}  // namespace
