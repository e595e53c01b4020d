// Checkpoints and stars: members of their level's runtime set exactly while enabled on an active object.
#include <gtest/gtest.h>

#include "engine/object/Scene.h"
#include "game/level/Star.h"
#include "game/level/Thing.h"
#include "tests/support/EngineFixture.h"

namespace {

class CheckpointsTest : public testing_support::EngineTest {};

TEST_F(CheckpointsTest, ACheckpointIsInItsSetWhileEnabledOnAnActiveObject) {
    ThingRuntimeSet set;
    auto& object = scene().CreateObject("Checkpoint", false);
    auto& thing = object.AddComponent<Thing>();
    thing.RuntimeSet = &set;
    EXPECT_TRUE(set.Items.empty());  // inactive until placed
    object.SetActive(true);
    EXPECT_EQ(set.Items, std::vector<Thing*>{&thing});
    object.SetActive(false);  // taken
    EXPECT_TRUE(set.Items.empty());
    object.SetActive(true);  // re-enabled: counts again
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
        for (const char* name : {"Star1", "Star2", "Star3"})
            s.CreateObject(name).AddComponent<Star>().RuntimeSet = &set;
    });
    EXPECT_EQ(set.Items.size(), 3u);
    scene().Find("Star2")->SetActive(false);
    EXPECT_EQ(set.Items.size(), 2u);
    LoadScene("Empty", [](engine::Scene&) {});
    EXPECT_TRUE(set.Items.empty());
}

}  // namespace
