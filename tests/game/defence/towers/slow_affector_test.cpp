// Slowing fields over walking agents: the strongest slow counts, leaving a field restores what the others
// leave, and a field that goes lets its agents go.
#include "game/defence/agents/AgentSlower.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/towers/SlowAffector.h"
#include "game/defence/towers/Targetter.h"
#include "tests/game/defence/agents/AgentFixture.h"

namespace towers_test {
namespace {

using agents_test::Agent;
using agents_test::AgentTest;
using agents_test::FlyingAgent;
using agents_test::Node;
using TowerDefense::Affectors::SlowAffector;
using TowerDefense::Agents::AgentSlower;
using TowerDefense::Nodes::FixedNodeSelector;

// Walks agents along a straight road on the x axis through trigger spheres that slow them. The
// constructor lays the road from x = -14 to 14 and makes a walker template; a test places its
// fields, spawns agents at the start, waits until they have reached a given x and compares their
// speed. A field's targetter reports who enters and leaves, and its slow affector acts on those
// events by way of an AgentSlower on the agent.
class SlowFieldTest : public AgentTest {
protected:
    SlowFieldTest() {
        end = &MakeNode("End", {14, 0, 0});
        start = &MakeNode<FixedNodeSelector>("Start", {-14, 0, 0}, {end});
        scene().CreateObject("Level").AddComponent<TowerDefense::Level::LevelManager>();
        walker = &Template(4);
        RunFrames(1);
    }

    // A field of `radius` around `x` on the road.
    SlowAffector& MakeField(float x, float factor, float radius = 3) {
        engine::SceneObject& object = scene().CreateObject("Field", false);
        object.transform().SetPosition({x, 0, 0});
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetRadius(radius);
        auto& targetter = object.AddComponent<TowerDefense::Targetting::Targetter>();
        auto& slow = object.AddComponent<SlowAffector>();
        slow.towerTargetter = &targetter;
        slow.slowFactor = factor;
        object.SetActive(true);
        return slow;
    }

    // Reads the speed set on the navigation agent, not the distance covered, so it shows a slow as
    // soon as it is applied.
    static float Speed(const Agent& agent) { return agent.navAgent()->speed; }
    // Works only for walking toward +x. It stops at the first frame at or past `x`, so the agent
    // may stand slightly beyond it, and gives false if 10 s are not enough.
    bool WalkTo(const Agent& agent, float x) {
        return RunUntil([&] { return agent.transform().position().x >= x; }, 10);
    }

    Node *start = nullptr, *end = nullptr;
    engine::SceneObject* walker = nullptr;
};

TEST_F(SlowFieldTest, TwoOverlappingFieldsSlowByTheStrongerUntilTheAgentHasLeftBoth) {
    MakeField(-2, 0.5f);
    MakeField(2, 0.8f);
    FlyingAgent& agent = Spawn(*walker, *start);
    // The fields cover x from -5 to 1 and from -1 to 5. The 0.5 field makes 4 into 2; the 0.8
    // field alone would give 3.2, yet at x = 2 the speed is still 2, since leaving one field does
    // not raise it while another slow remains.
    const struct {
        float x;
        float speed;
        const char* where;
    } road[] = {{-6, 4, "before the fields"},
                {-4, 2, "in the 0.5 field"},
                {0, 2, "in both"},
                {2, 2, "in the 0.8 field only: a slow that remains keeps the speed"},
                {6, 4, "past both"}};
    for (const auto& point : road) {
        ASSERT_TRUE(WalkTo(agent, point.x)) << point.where;
        EXPECT_FLOAT_EQ(Speed(agent), point.speed) << point.where;
    }
    RunFrames(1);
    EXPECT_EQ(agent.GetComponent<AgentSlower>(), nullptr) << "the slower goes with the last slow";
}

TEST_F(SlowFieldTest, AFieldOverTwoAgentsSlowsBothAndTheOneThatWalksOutRegainsItsSpeed) {
    MakeField(0, 0.5f, 5);
    FlyingAgent& first = Spawn(*walker, *start);
    ASSERT_TRUE(WalkTo(first, -3));
    FlyingAgent& second = Spawn(*walker, *start);
    second.navAgent()->speed = 4;
    // The second agent needs about 9 / 4 + 2 / 2 = 3.25 s to get to -3. The first covers some 6.5
    // m at speed 2 in that time and stands near 3.5, still inside the field's edge at 5.
    ASSERT_TRUE(WalkTo(second, -3));
    EXPECT_FLOAT_EQ(Speed(first), 2);
    EXPECT_FLOAT_EQ(Speed(second), 2);
    ASSERT_TRUE(WalkTo(first, 6));
    EXPECT_FLOAT_EQ(Speed(first), 4);
    EXPECT_FLOAT_EQ(Speed(second), 2) << "still inside";
}

TEST_F(SlowFieldTest, AFieldThatGoesLetsTheAgentsInsideItGo) {
    SlowAffector& field = MakeField(0, 0.5f, 5);
    FlyingAgent& agent = Spawn(*walker, *start);
    ASSERT_TRUE(WalkTo(agent, -2));
    ASSERT_FLOAT_EQ(Speed(agent), 2);
    engine::Destroy(field.sceneObject());  // a sold or upgraded tower's field
    // Destroy does not act on the spot as DestroyNow does, so the field and then the agent's
    // slower get frames to go.
    RunFrames(2);
    EXPECT_FLOAT_EQ(Speed(agent), 4);
    EXPECT_EQ(agent.GetComponent<AgentSlower>(), nullptr);
}

TEST_F(SlowFieldTest, AnAgentLeavingOneFieldAndEnteringAnotherInOneStepStaysSlowedUntilItLeavesThatToo) {
    // Fields side by side: the exit from the first and the entry into the second can come in one
    // physics step, while the slower the exit emptied is still on its way out.
    SlowAffector& first = MakeField(-4, 0.5f, 2);
    SlowAffector& second = MakeField(4, 0.5f, 2);
    FlyingAgent& agent = Spawn(*walker, *start);
    ASSERT_TRUE(WalkTo(agent, -4));
    ASSERT_FLOAT_EQ(Speed(agent), 2);
    // Raised by hand with no frame in between, which fixes the order the physics step would only
    // sometimes give. The agent really stands at the middle of the first field and far from the
    // second, so no trigger event of its own interferes.
    first.towerTargetter->targetExitsRange.Raise(&agent);
    second.towerTargetter->targetEntersRange.Raise(&agent);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Speed(agent), 2);
    second.towerTargetter->targetExitsRange.Raise(&agent);
    // No frame runs before this check: the speed has to come back within the exit event itself.
    EXPECT_FLOAT_EQ(Speed(agent), 4) << "the second field's slow was kept by a slower that stayed";
}

}  // namespace
}  // namespace towers_test
