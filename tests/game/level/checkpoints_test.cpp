// Checkpoints and stars: members of their level's runtime set exactly while enabled on an active object.
#include <gtest/gtest.h>

#include "engine/object/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "game/level/PickupFeedback.h"
#include "game/level/Star.h"
#include "game/level/Thing.h"
#include "tests/support/EngineFixture.h"

namespace {

// Checks that pickups join and leave their runtime set as their object or component is switched on
// and off or destroyed, and that PickupFeedback plays its burst for a pickup that was taken.
// Deactivating an object stands for taking it, while destroying it does not. The sets are locals
// of each test, handed to the components by pointer.
class CheckpointsTest : public testing_support::EngineTest {};

TEST_F(CheckpointsTest, ACheckpointIsInItsSetWhileEnabledOnAnActiveObject) {
    ThingRuntimeSet set;
    // The object starts inactive so that RuntimeSet can be assigned before the component is first
    // enabled and looks for its set.
    auto& object = scene().CreateObject("Checkpoint", false);
    auto& thing = object.AddComponent<Thing>();
    thing.RuntimeSet = &set;
    EXPECT_TRUE(set.Items.empty());  // inactive until placed
    object.SetActive(true);
    // Comparing the whole list also catches a checkpoint that joins twice.
    EXPECT_EQ(set.Items, std::vector<Thing*>{&thing});
    object.SetActive(false);  // taken
    EXPECT_TRUE(set.Items.empty());
    object.SetActive(true);  // re-enabled: counts again
    // Here the object stays active and just the component is switched off, which must count as
    // leaving too.
    thing.SetEnabled(false);
    EXPECT_TRUE(set.Items.empty());
    thing.SetEnabled(true);
    EXPECT_EQ(set.Items.size(), 1u);
    engine::DestroyNow(object);
    EXPECT_TRUE(set.Items.empty());
}

TEST_F(CheckpointsTest, StarsShareTheirSetAndLeaveItWhenTheirSceneEnds) {
    StarsRuntimeSet set;
    LoadScene("Level", [&set](engine::Scene& s) {
        // The set is assigned after AddComponent, although these objects are active, so joining
        // has to wait until after that assignment.
        for (const char* name : {"Star1", "Star2", "Star3"})
            s.CreateObject(name).AddComponent<Star>().RuntimeSet = &set;
    });
    EXPECT_EQ(set.Items.size(), 3u);
    scene().Find("Star2")->SetActive(false);
    EXPECT_EQ(set.Items.size(), 2u);
    // Loading another scene destroys the two stars still in the set; each must take itself out, or
    // the set would keep dangling pointers.
    LoadScene("Empty", [](engine::Scene&) {});
    EXPECT_TRUE(set.Items.empty());
}

}  // namespace

// Taking a pickup shows the burst where it was, for its seconds; a pickup destroyed by the level is not
// taken.
TEST_F(CheckpointsTest, TakingAPickupShowsTheBurstWhereItWasForAMoment) {
    ThingRuntimeSet checkpoints;
    StarsRuntimeSet stars;
    PickupFeedback* feedback = nullptr;
    engine::ParticleEffect* burst = nullptr;
    LoadScene("Level", [&](engine::Scene& s) {
        auto& checkpoint = s.CreateObject("Checkpoint");
        checkpoint.AddComponent<Thing>().RuntimeSet = &checkpoints;
        checkpoint.transform().SetPosition({10, 20, 30});
        s.CreateObject("Star").AddComponent<Star>().RuntimeSet = &stars;
        s.CreateObject("Doomed").AddComponent<Star>().RuntimeSet = &stars;
        // Coins have no runtime set: the feedback gets their parent object and watches its
        // children.
        auto& coins = s.CreateObject("Coins");
        s.CreateObject("Coin").SetParent(&coins);
        burst = &s.CreateObject("Burst").AddComponent<engine::ParticleEffect>();
        feedback = &s.CreateObject("Feedback").AddComponent<PickupFeedback>();
        feedback->checkpoints = &checkpoints;
        feedback->stars = &stars;
        feedback->coins = &coins;
        feedback->burst = burst;
        feedback->burstSeconds = 0.5f;
    });
    // These frames let the feedback see all the pickups in place; merely finding them must not
    // play a burst.
    RunFrames(2);
    EXPECT_FALSE(burst->hasParticles());

    scene().Find("Checkpoint")->transform().SetPosition({1, 2, 3});  // it may move before it is taken
    // A frame between the move and the taking lets the feedback see the new place; the burst is
    // expected at (1, 2, 3), not at the starting (10, 20, 30).
    RunFrames(1);
    scene().Find("Checkpoint")->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(feedback->takenCount(), 1);
    EXPECT_TRUE(burst->hasParticles());
    EXPECT_EQ(burst->transform().position(), glm::vec3(1, 2, 3));
    // 0.6 s is just over the 0.5 s of burstSeconds, so the burst has been cleared.
    RunSeconds(0.6);
    EXPECT_FALSE(burst->hasParticles());

    // One star is destroyed and the other deactivated before the same frame, so the count goes
    // from 1 to 2, not to 3.
    engine::DestroyNow(*scene().Find("Doomed"));
    scene().Find("Star")->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(feedback->takenCount(), 2);
    EXPECT_EQ(burst->playCount(), 2);

    engine::SceneObject& coin = *scene().Find("Coins/Coin");
    coin.transform().SetPosition({4, 5, 6});
    RunFrames(1);
    coin.SetActive(false);
    RunFrames(1);
    EXPECT_EQ(feedback->takenCount(), 3);
    EXPECT_EQ(burst->transform().position(), glm::vec3(4, 5, 6));
}
