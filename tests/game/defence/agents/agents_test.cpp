// Agents on their route: walking from node to node, the end of the route, reuse from the pool, the attack
// on a home base, slows, and pushing through a blocked way.
#include <glm/geometric.hpp>

#include "engine/navigation/NavMeshObstacle.h"
#include "game/defence/agents/AgentSlower.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/agents/Wave.h"
#include "tests/game/defence/agents/AgentFixture.h"

namespace agents_test {
namespace {

using TowerDefense::Agents::AgentSlower;
using TowerDefense::Nodes::FixedNodeSelector;
using State = Agent::State;

// Fixture for a straight route along x: Start at -12, Middle at 0, End at 12, with a home base on
// End and a level manager that counts the enemies. Tests spawn copies of walker at start and drive
// them with RunUntil and RunSeconds. Listen fills reached, so arrivals() counts the announcements
// of the agents a test chose to listen to.
class RouteTest : public AgentTest {
protected:
    RouteTest() {
        // Built from the end backwards, because each FixedNodeSelector is given pointers to
        // successors that must already exist. End gets no selector, which makes it the last stop.
        end = &MakeNode("End", {12, 0, 0});
        base = &MakeBase(*end);
        middle = &MakeNode<FixedNodeSelector>("Middle", {0, 0, 0}, {end});
        start = &MakeNode<FixedNodeSelector>("Start", {-12, 0, 0}, {middle});
        engine::SceneObject& level = scene().CreateObject("Level");
        manager = &level.AddComponent<TowerDefense::Level::LevelManager>();
        walker = &Template();
        RunFrames(1);
    }
    int arrivals() const { return static_cast<int>(reached.size()); }
    void Listen(Agent& agent) {
        // The handler writes to the fixture's own vector, so one list collects the arrivals of
        // every agent passed to Listen.
        agent.destinationReached.Add(this, [this](Node* node) { reached.push_back(node); });
    }

    Node *start = nullptr, *middle = nullptr, *end = nullptr;
    TowerDefense::Level::PlayerHomeBase* base = nullptr;
    TowerDefense::Level::LevelManager* manager = nullptr;
    engine::SceneObject* walker = nullptr;
    std::vector<Node*> reached;
};

TEST_F(RouteTest, AnAgentWalksItsRouteAndAnnouncesTheLastNodeOnce) {
    FlyingAgent& agent = Spawn(*walker, *start);
    Listen(agent);
    EXPECT_EQ(manager->numberOfEnemies(), 1);
    EXPECT_EQ(agent.state(), State::OnCompletePath);
    EXPECT_TRUE(agent.navAgent()->enabled());
    // currentNode is the node the agent is heading for, not the one it stands in. Middle is 12
    // units away, and at a speed of 4 one second covers 4 units, so the change must come from the
    // start node and not from an arrival.
    ASSERT_TRUE(RunUntil([&] { return agent.currentNode() == middle; }, 1)) << "the start node sends it on";
    // End becomes the target once the agent enters Middle, about 12 / 4 = 3 seconds into the walk;
    // the limit of 8 leaves room for starting up.
    ASSERT_TRUE(RunUntil([&] { return agent.currentNode() == end; }, 8));
    // Entering a node that is not its current one leaves the route alone.
    agent.GetNextNode(middle);
    EXPECT_EQ(agent.currentNode(), end);
    ASSERT_TRUE(RunUntil([&] { return arrivals() > 0; }, 8));
    EXPECT_EQ(reached, std::vector<Node*>{end});
    EXPECT_EQ(agent.state(), State::PathComplete);
    EXPECT_TRUE(agent.navAgent()->isStopped);
    // The agent now rests inside the end node. The extra frames would show a second announcement
    // if arrival were raised per frame instead of once.
    RunFrames(10);
    EXPECT_EQ(arrivals(), 1);
}

TEST_F(RouteTest, AWavePlacesItsAgentsInTheStartingNodeAndNamesTheInstructionsItCannotSpawn) {
    // A quarter turn away from the default rotation, so that an agent which ignored the node's
    // facing would fail the angle check below.
    start->transform().SetEulerAngles({0, 90, 0});
    TowerDefense::Agents::Data::AgentConfiguration grunt, nameless, plain;
    grunt.agentPrefab = walker;
    engine::SceneObject& noAgent = scene().CreateObject("Crate", false);
    plain.agentPrefab = &noAgent;
    auto& wave = scene().CreateObject("Wave1").AddComponent<TowerDefense::Level::Wave>();
    // One usable instruction and three broken ones, each for its own reason: no template, no
    // starting node, and a template without an agent component. The numbers in the log lines are
    // indices into this list, counted from 0.
    wave.spawnInstructions = {
        {&grunt, 0, start}, {&nameless, 0, start}, {&grunt, 0, nullptr}, {&plain, 0, start}};
    wave.Init();
    // All four delays are 0, so this short run is enough for the whole list. The report on the
    // last instruction shows that a broken one does not stop those after it.
    RunSeconds(0.15);
    EXPECT_TRUE(logs.Contains("[LEVEL] Spawn instruction 1 of wave Wave1 has no agent template"));
    EXPECT_TRUE(logs.Contains("[LEVEL] Spawn instruction 2 of wave Wave1 has no starting node"));
    EXPECT_TRUE(logs.Contains("[LEVEL] Agent template Crate has no agent"));
    // Only instruction 0 produced an agent; a failed spawn must not be counted, or the level would
    // wait for an enemy that never leaves.
    EXPECT_EQ(manager->numberOfEnemies(), 1);
    engine::SceneObject* spawned = pools->sceneObject().FindChild("Wave1-0");
    ASSERT_NE(spawned, nullptr) << "named after its wave and instruction";
    EXPECT_TRUE(spawned->activeSelf());
    EXPECT_LT(glm::distance(spawned->transform().position(), start->transform().position()), 0.5f);
    EXPECT_NEAR(spawned->transform().eulerAngles().y, 90, 0.01f) << "facing the way the node faces";
    EXPECT_EQ(spawned->GetComponent<FlyingAgent>()->currentNode(), middle) << "the starting node sent it on";
}

TEST_F(RouteTest, WithoutACurrentNodeTheAgentSaysSoAndStays) {
    FlyingAgent& agent = Spawn(*walker, *start);
    agent.SetNode(nullptr);
    // The null passed in equals the null current node, so this is not the case of entering some
    // other node, which leaves the route as it is.
    agent.GetNextNode(nullptr);
    EXPECT_TRUE(logs.Contains("Cannot find current node"));
    EXPECT_EQ(agent.currentNode(), nullptr);
}

TEST_F(RouteTest, AHomeBaseAttackerChargesHitsTheBaseAndLeavesPlay) {
    FlyingAgent& agent = Spawn(*walker, *start);
    auto* attacker = agent.GetComponent<TowerDefense::Agents::HomeBaseAttacker>();
    engine::SceneObject& sparks = base->sceneObject().CreateChild("Sparks");
    base->chargePfx = &sparks.AddComponent<engine::ParticleEffect>();
    // The base is 24 units from the start, 6 seconds at a speed of 4, so 12 seconds leaves ample
    // time to arrive and begin charging.
    ASSERT_TRUE(RunUntil([&] { return attacker->isCharging(); }, 12));
    EXPECT_EQ(base->agentsInside(), 1) << "the base sees the attacker inside";
    EXPECT_TRUE(base->chargePfx->isEmitting());
    // The two waits bracket the end of the charge: nothing has been dealt after 0.45 s, and the
    // hit has landed by 0.55 s. The hit takes 10 off the base's 50.
    RunSeconds(0.45);
    EXPECT_FLOAT_EQ(base->configuration.currentHealth, 50) << "still charging";
    RunSeconds(0.1);
    EXPECT_FLOAT_EQ(base->configuration.currentHealth, 40);
    EXPECT_FALSE(agent.sceneObject().activeSelf()) << "back in its pool";
    EXPECT_EQ(manager->numberOfEnemies(), 0);
    EXPECT_EQ(base->agentsInside(), 0);
    EXPECT_FALSE(base->chargePfx->hasParticles()) << "no sparks once nobody charges";
}

TEST_F(RouteTest, AnAttackerKilledWhileChargingDealsNoDamage) {
    FlyingAgent& agent = Spawn(*walker, *start);
    auto* attacker = agent.GetComponent<TowerDefense::Agents::HomeBaseAttacker>();
    ASSERT_TRUE(RunUntil([&] { return attacker->isCharging(); }, 12));
    // Well inside the charge, which the previous test shows still running at 0.45 s. The full
    // second after the kill outlasts the rest of it, so a hit that survived the kill would show in
    // the base's health.
    RunSeconds(0.25);
    agent.Kill();
    RunSeconds(1);
    EXPECT_FLOAT_EQ(base->configuration.currentHealth, 50);
    EXPECT_EQ(manager->numberOfEnemies(), 0);
}

TEST_F(RouteTest, APooledAgentKilledAndSpawnedAgainStartsLikeANewOne) {
    FlyingAgent& first = Spawn(*walker, *start);
    engine::SceneObject& fxTemplate = scene().CreateObject("SlowFx", false);
    fxTemplate.AddComponent<Core::Utilities::Poolable>();
    ASSERT_TRUE(RunUntil([&] { return first.currentNode() == end; }, 8));
    // Damage, a slow and progress along the route are all put on the agent first, so that each
    // check on the second spawn has a leftover to catch.
    first.TakeDamage(12, {}, nullptr);
    first.sceneObject().AddComponent<AgentSlower>().Initialize(0.5f, &fxTemplate, {0, 1, 0}, 2);
    EXPECT_FLOAT_EQ(first.navAgent()->speed, 2);
    // Fetched before the kill, because the slower, and with it the way to the effect, goes away
    // with the agent's removal.
    engine::SceneObject* fx = first.sceneObject().GetComponent<AgentSlower>()->slowFx();
    first.Kill();
    EXPECT_EQ(fx->parent(), &pools->sceneObject()) << "the effect is back in its pool";
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(manager->numberOfEnemies(), 0);
    // The component's removal is checked only after a frame has passed, while the effect's return
    // to the pool and the enemy count are checked right after Kill.
    RunFrames(1);
    EXPECT_EQ(first.GetComponent<AgentSlower>(), nullptr) << "the slower went with the agent's removal";

    FlyingAgent& second = Spawn(*walker, *start);
    // Everything below depends on getting the same object back; a newly made agent would pass
    // those checks without proving any reset.
    EXPECT_EQ(&second, &first) << "the same pooled object";
    // Had the 12 points of damage carried over, this would read 18.
    EXPECT_FLOAT_EQ(second.configuration.currentHealth, 30);
    EXPECT_EQ(second.state(), State::OnCompletePath);
    // The first life ended while heading for End, so the route has to be rewound to the starting
    // node.
    EXPECT_EQ(second.currentNode(), start);
    EXPECT_FLOAT_EQ(second.navAgent()->speed, 4);
    EXPECT_FALSE(second.navAgent()->isStopped);
    EXPECT_EQ(manager->numberOfEnemies(), 1);
    EXPECT_LT(glm::distance(second.transform().position(), start->transform().position()), 0.5f);
    ASSERT_TRUE(RunUntil([&] { return second.currentNode() == middle; }, 1)) << "and it walks again";
    ASSERT_TRUE(RunUntil([&] { return second.currentNode() == end; }, 8));
}

TEST_F(RouteTest, TheStrongestSlowCountsAndTheLastOneToGoRestoresTheSpeed) {
    FlyingAgent& agent = Spawn(*walker, *start);
    engine::SceneObject& fxTemplate = scene().CreateObject("SlowFx", false);
    fxTemplate.AddComponent<Core::Utilities::Poolable>();
    auto& slower = agent.sceneObject().AddComponent<AgentSlower>();
    struct Step {
        bool add;
        float factor;
        float speed;  // after the step
        bool effectShown;
    };
    // A slow multiplies the navigation speed of 4. Factor 0.5 gives 2; adding 0.8, which alone
    // would give 3.2, changes nothing because the stronger slow holds. The speed returns to 4, and
    // the effect goes, only when the last slow is removed.
    const Step steps[] = {
        {true, 0.5f, 2.0f, true},
        {true, 0.8f, 2.0f, true},
        {false, 0.5f, 2.0f, true},
        {false, 0.8f, 4.0f, false},
    };
    // One slower component holds several slows at once: Initialize adds to it, and RemoveSlow
    // picks the slow by its factor.
    for (const Step& step : steps) {
        if (step.add)
            slower.Initialize(step.factor, &fxTemplate, agent.appliedEffectOffset, agent.appliedEffectScale);
        else
            slower.RemoveSlow(step.factor);
        EXPECT_FLOAT_EQ(agent.navAgent()->speed, step.speed) << step.add << " " << step.factor;
        EXPECT_EQ(slower.slowFx() != nullptr, step.effectShown) << step.add << " " << step.factor;
    }
    RunFrames(1);
    EXPECT_EQ(agent.GetComponent<AgentSlower>(), nullptr) << "the slower goes with its last slow";
    // The agent lives on after the slower is gone, so a handler left behind on its removed event
    // would point at a component that no longer exists.
    EXPECT_FALSE(agent.removed.HasHandlers());
}

TEST_F(AgentTest, AFlyingAgentPushesThroughABlockedWayAndNavigatesAgainBeyondIt) {
    Node& end = MakeNode("End", {14, 0, 0});
    Node& start = MakeNode<FixedNodeSelector>("Start", {-14, 0, 0}, {&end});
    // A wall across the whole strip at x = 0.
    engine::SceneObject& wall = scene().CreateObject("Wall");
    // With the wall in place no complete path to End exists, which is what puts the agent on a
    // partial path.
    wall.AddComponent<engine::NavMeshObstacle>().size = {1, 3, 10};
    FlyingAgent& agent = Spawn(Template(), start);
    // The navigation agent halts about 0.7 m before the end of a partial path (its radius off the carved
    // edge): a flyer's stopping distance must reach past that.
    agent.navAgent()->stoppingDistance = 1;
    ASSERT_TRUE(RunUntil([&] { return agent.state() == State::OnPartialPath; }, 2));
    ASSERT_TRUE(RunUntil([&] { return agent.state() == State::PushingThrough; }, 10));
    // While pushing through, the agent moves without its navigation agent, which could not leave
    // the walkable surface in front of the wall.
    EXPECT_FALSE(agent.navAgent()->enabled());
    const float x = agent.transform().position().x;
    RunSeconds(0.25);
    // A quarter of a second at speed 4 is 1 unit along x.
    EXPECT_NEAR(agent.transform().position().x - x, 4 * 0.25f, 0.1f) << "straight on at its navigation speed";
    ASSERT_TRUE(RunUntil([&] { return agent.state() != State::PushingThrough; }, 6));
    EXPECT_TRUE(agent.navAgent()->enabled());
    EXPECT_GT(agent.transform().position().x, 0) << "beyond the wall";
    // End is 14 units from the wall, so the rest of the walk takes about 3.5 seconds with
    // navigation switched on again.
    ASSERT_TRUE(RunUntil([&] { return agent.state() == State::PathComplete; }, 10));
}

}  // namespace
}  // namespace agents_test
