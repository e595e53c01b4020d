// A tower standing on a road blocks it for walking agents, and selling it opens the road again.
#include "game/defence/agents/LevelManager.h"
#include "tests/game/defence/agents/AgentFixture.h"
#include "tests/game/defence/towers/TowerFixture.h"

namespace towers_test {
namespace {

using agents_test::FlyingAgent;

// The fixture lays a straight route along x from -14 to 14 and builds a one-level tower template
// outside the scene. The test copies that template into the scene, places it through a recording
// area, and only then spawns a walker at the start node. Control then follows the walker's own
// path state: blocked while the tower stands, open after the sale, and complete at the end node.
class TowerOnRoadTest : public agents_test::AgentTest {
protected:
    TowerOnRoadTest() {
        // The end node comes first because the start node takes it as its next stop.
        end = &MakeNode("End", {14, 0, 0});
        start = &MakeNode<TowerDefense::Nodes::FixedNodeSelector>("Start", {-14, 0, 0}, {end});
        scene().CreateObject("Level").AddComponent<LevelManager>();
        data.cost = 100;
        data.maxHealth = data.startingHealth = 50;
        level.AddComponent<TowerLevel>().levelData = &data;
        auto& tower = prefab.AddComponent<Tower>();
        tower.levels.emplace_back(level.GetComponent<TowerLevel>());
        tower.dimensions = {3, 3};  // 6 m across: the whole width of the road
        area = &scene().CreateObject("Area").AddComponent<RecordingArea>();
        RunFrames(1);
    }

    agents_test::Node *start = nullptr, *end = nullptr;
    // Declared before the level object that points to it, so it is destroyed after that object.
    TowerLevelData data;
    engine::SceneObject level{"Level0"}, prefab{"Wall tower"};
    RecordingArea* area = nullptr;
};

TEST_F(TowerOnRoadTest, AStandingTowerBlocksTheRoadAndASoldOneOpensIt) {
    Tower& tower = *engine::CopyFromTemplate(prefab, scene()).GetComponent<Tower>();
    tower.Initialize(area, {0, 0});
    // The tower stands for two frames before the walker is spawned, so the road is already taken
    // when the walk begins.
    RunFrames(2);
    FlyingAgent& agent = Spawn(Template(), *start);
    ASSERT_TRUE(RunUntil([&] { return agent.isPathBlocked(); }, 3)) << "no way past the tower";
    RunSeconds(4);
    EXPECT_LT(agent.transform().position().x, -2) << "the walker waits before the tower";
    tower.Sell();
    ASSERT_TRUE(RunUntil([&] { return !agent.isPathBlocked(); }, 3)) << "the road is open again";
    EXPECT_TRUE(RunUntil([&] { return agent.state() == FlyingAgent::State::PathComplete; }, 15));
}

}  // namespace
}  // namespace towers_test
