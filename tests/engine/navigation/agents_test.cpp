// Navigation agents: reaching a destination, partial paths around obstacles, area masks, off-mesh agents
// and time scale.
#include <glm/geometric.hpp>

#include "tests/engine/navigation/NavigationFixture.h"

namespace navigation_test {
namespace {

using engine::NavMeshPathStatus;

// The tests lay out boxes as ground, walls and obstacles, run a frame so that the mesh exists and
// agents stand on it, and then give destinations. Paths are found during later frames, so a test
// runs frames between SetDestination and its checks on the path. Distances are in metres, and most
// checks allow a small margin. This first test asks the engine for the subsystem without creating
// anything for navigation.
TEST_F(NavigationTest, ASceneThatUsesNoNavigationMakesNoWorld) {
    scene().CreateObject("Plain");
    RunFrames(5);
    EXPECT_EQ(engine().findSubsystem<engine::NavigationWorld>(), nullptr);
}

TEST_F(NavigationTest, WithoutWalkableSourcesThereIsNoMeshAndAgentsAreOffIt) {
    // This source blocks and does not carry, so there is a source in the scene but nothing to
    // build a mesh from.
    Ground("Wall", {0, 1, 0}, {4, 2, 4}, 0, false);
    auto& agent = Agent("Walker", {0, 0, 0});
    RunFrames(2);
    EXPECT_FALSE(world().hasMesh());
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({1, 0, 0}));
}

TEST_F(NavigationTest, AnAgentReachesItsDestinationAndStopsWithinItsStoppingDistance) {
    Corridor();
    auto& agent = Agent("Walker", {-10, 0, 0});
    agent.stoppingDistance = 1.0f;
    RunFrames(1);
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    // Accepting a destination only asks for a path; the path itself is there after the next
    // frames.
    EXPECT_TRUE(agent.pathPending());
    RunFrames(2);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    // From x = -10 to x = 10 is 20 m in a straight line.
    EXPECT_NEAR(agent.remainingDistance(), 20.0f, 0.5f);
    EXPECT_GT(glm::length(agent.desiredVelocity()), 0.0f);

    const glm::vec3 goal{10, 0, 0};
    // The velocity is also zero before the agent sets off, so the condition asks for x > 0 as
    // well. It gives up after 12 seconds.
    ASSERT_TRUE(RunUntil(
        [&] { return glm::length(agent.velocity()) == 0.0f && agent.transform().position().x > 0; }, 12.0f));
    const glm::vec3 stopped = agent.transform().position();
    EXPECT_LE(glm::distance(stopped, goal), 1.0f + 1e-3f);
    EXPECT_GT(glm::distance(stopped, goal), 0.5f) << "it stops at its stopping distance, not on the goal";
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance + 1e-3f);
    RunFrames(60);
    EXPECT_EQ(agent.transform().position(), stopped) << "no drift after the stop";
    EXPECT_GT(agent.transform().forward().x, 0.9f) << "it turned toward where it walked";
}

TEST_F(NavigationTest, AnObstacleAcrossTheOnlyCorridorMakesThePathPartialUntilItGoes) {
    Corridor();
    auto& agent = Agent("Walker", {-10, 0, 0});
    RunFrames(1);
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    RunFrames(30);
    ASSERT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);

    // Six metres across z on a corridor three metres wide leaves no way round. It is one metre
    // thick about x = 0, so its near side lies at x = -0.5, the limit used in the checks below.
    auto& obstacle = Obstacle("Gate", {0, 0.5f, 0}, {1, 2, 6});
    RunFrames(30);
    EXPECT_TRUE(obstacle.carving());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(agent.pathEndPosition().x, -0.5f) << "the partial path ends before the obstacle";
    // Long enough for the agent to walk to the end of its partial path and try to go further.
    RunFrames(300);
    EXPECT_LT(agent.transform().position().x, -0.5f) << "and the agent never passes it";

    // No new destination is given: the agent has to find the complete path again by itself. The
    // condition also waits until no path is pending, so that an outdated result does not count.
    obstacle.SetEnabled(false);
    EXPECT_TRUE(RunUntil(
        [&] { return agent.pathStatus() == NavMeshPathStatus::PathComplete && !agent.pathPending(); }, 1.0f));
    EXPECT_NEAR(agent.pathEndPosition().x, 10.0f, 0.1f);
    EXPECT_TRUE(RunUntil([&] { return agent.transform().position().x > 9.0f; }, 10.0f));
}

TEST_F(NavigationTest, AnAreaLeftOutOfTheMaskIsWalkedAround) {
    Ground("Field", {0, -0.25f, 0}, {20, 0.5f, 12});
    // A swamp strip across the field with a dry gap at its north end (z from 4 to 6).
    Ground("Swamp", {0, -0.25f, -1}, {2, 0.5f, 10}, 1);
    auto& wader = Agent("Wader", {-6, 0, 0});
    auto& walker = Agent("Walker", {-6, 0, -2});
    // The mask has one bit for each area kind. Bit 0 is set for the field, while bit 1, the
    // swamp's, is clear.
    walker.areaMask = 1;  // area kind 0 only
    RunFrames(1);
    ASSERT_TRUE(wader.SetDestination({6, 0, 0}));
    ASSERT_TRUE(walker.SetDestination({6, 0, -2}));
    // Lower than any z on the field, so the first sample replaces it.
    float walkerNorthmost = -100, waderNorthmost = -100;
    bool walkerInSwamp = false;
    // The condition also takes samples, since a step into the swamp would not show in the final
    // positions. The result is not used; the check on x below tells whether the walker arrived.
    RunUntil(
        [&] {
            const glm::vec3 w = walker.transform().position();
            walkerNorthmost = std::max(walkerNorthmost, w.z);
            waderNorthmost = std::max(waderNorthmost, wader.transform().position().z);
            // The swamp covers x from -1 to 1 and z up to 4. The limits lie a little inside it, so
            // that passing along its edge does not count as wading.
            walkerInSwamp |= std::abs(w.x) < 0.9f && w.z < 3.5f;
            return walker.transform().position().x > 5.5f && wader.transform().position().x > 5.5f;
        },
        15.0f);
    EXPECT_GT(walker.transform().position().x, 5.5f);
    EXPECT_FALSE(walkerInSwamp);
    EXPECT_GT(walkerNorthmost, 3.5f) << "it went round by the dry gap";
    EXPECT_LT(waderNorthmost, 1.5f) << "an agent that may wade goes straight across";
}

TEST_F(NavigationTest, SettingADestinationOffTheMeshDoesNothing) {
    Corridor();
    // The corridor reaches only to z = 1.5, so an agent at z = 40 has no mesh near it.
    auto& agent = Agent("Lost", {0, 0, 40});
    RunFrames(1);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
    RunFrames(30);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_EQ(agent.transform().position(), glm::vec3(0, 0, 40));
    EXPECT_TRUE(logs.Contains("Lost is not on the navigation mesh"));

    // A destination far from the mesh is refused too, for an agent on it.
    auto& walker = Agent("Walker", {0, 0, 0});
    RunFrames(1);
    EXPECT_FALSE(walker.SetDestination({0, 0, 40}));
    EXPECT_FALSE(walker.hasPath());
}

TEST_F(NavigationTest, TimeScaleZeroFreezesAgentsAndTheyResumeExactly) {
    const auto walk = [&](int pauseFrames) {
        // Each run starts from a newly loaded scene with the same layout, so the length of the
        // pause is the only difference between them.
        LoadScene("Range", [](engine::Scene&) {});
        Corridor();
        auto& agent = Agent("Walker", {-10, 0, 0});
        RunFrames(1);
        agent.SetDestination({10, 0, 0});
        RunFrames(40);
        const glm::vec3 before = agent.transform().position();
        engine().time().SetTimeScale(0);
        RunFrames(pauseFrames);
        EXPECT_EQ(agent.transform().position(), before);
        engine().time().SetTimeScale(1);
        RunFrames(40);
        return agent.transform().position();
    };
    const glm::vec3 paused = walk(90);
    const glm::vec3 straight = walk(0);
    // Compared exactly and not within a margin: 90 frames at scale zero must leave no trace, not
    // even in the rounding of later steps.
    EXPECT_EQ(paused, straight);
    EXPECT_GT(straight.x, -7.0f) << "it walked on after the pause";
}

TEST_F(NavigationTest, MovingAnAgentFromOutsideWarpsIt) {
    Corridor();
    auto& agent = Agent("Walker", {-10, 0, 0});
    RunFrames(1);
    // The transform is written directly, without Warp. In the next frame the agent must accept the
    // new place and not be pulled back to x = -10.
    agent.transform().SetPosition({5, 0, 0});
    RunFrames(1);
    EXPECT_NEAR(agent.transform().position().x, 5.0f, 0.01f);
    EXPECT_TRUE(agent.isOnNavMesh());
    // A warp to a place without mesh is refused, and the agent can still be warped to a valid one
    // afterwards.
    EXPECT_FALSE(agent.Warp({0, 0, 40}));
    EXPECT_TRUE(agent.Warp({-3, 0, 0}));
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(-3, 0, 0)), 0.15f);
}

TEST_F(NavigationTest, ACrowdTakesMoreAgentsThanItFirstHadRoomFor) {
    Ground("Field", {0, -0.25f, 0}, {40, 0.5f, 40});
    std::vector<engine::NavMeshAgent*> agents;
    // Fifteen agents to a row: x runs from -15 to 13 in steps of 2, and z from -15 to 12 in steps
    // of 3. All 150 start inside the field, whose edges are at 20.
    for (int i = 0; i < 150; ++i)
        agents.push_back(
            &Agent("A" + std::to_string(i), {-15.0f + (i % 15) * 2.0f, 0, -15.0f + (i / 15) * 3.0f}));
    RunFrames(1);
    for (auto* agent : agents)
        ASSERT_TRUE(agent->isOnNavMesh()) << agent->name();
    const glm::vec3 start = agents[0]->transform().position();
    ASSERT_TRUE(agents[0]->SetDestination({-19, 0, -19}));  // away from the others
    RunFrames(60);
    EXPECT_GT(glm::distance(agents[0]->transform().position(), start), 1.5f);
}

TEST_F(NavigationTest, AStoppedAgentKeepsItsPathAndResumes) {
    Corridor();
    auto& agent = Agent("Walker", {-10, 0, 0});
    RunFrames(1);
    agent.SetDestination({10, 0, 0});
    RunFrames(30);
    // Stopping takes effect at once, so the position read on the next line must be exactly the
    // same 30 frames later. The path is kept, and Resume needs no new destination.
    agent.Stop();
    const glm::vec3 at = agent.transform().position();
    RunFrames(30);
    EXPECT_EQ(agent.transform().position(), at);
    EXPECT_TRUE(agent.hasPath());
    agent.Resume();
    RunFrames(30);
    EXPECT_GT(agent.transform().position().x, at.x + 0.5f);
    agent.ResetPath();
    // ResetPath drops the path immediately, with no frame run in between.
    EXPECT_FALSE(agent.hasPath());
}

}  // namespace
}  // namespace navigation_test
