// The node graph and area meshes: which successor a selector hands out, and where destinations fall.
#include <glm/geometric.hpp>

#include "engine/base/Random.h"
#include "game/defence/agents/AreaMeshCreator.h"
#include "tests/game/defence/agents/AgentFixture.h"

namespace agents_test {
namespace {

using TowerDefense::MeshCreator::MeshObject;
using TowerDefense::MeshCreator::Triangle;
using TowerDefense::Nodes::FixedNodeSelector;
using TowerDefense::Nodes::RandomNodeSelector;

using NodeTest = AgentTest;

// The expected order fits an index that steps forward before it is used: from 0 to B, then C, then
// around to A. With a single node the step wraps back to that node, and with none the result is
// null.
TEST_F(NodeTest, AFixedSelectorHandsItsNodesOutInTurnStartingWithTheSecond) {
    Node& a = MakeNode("A", {0, 0, 0});
    Node& b = MakeNode("B", {0, 0, 0});
    Node& c = MakeNode("C", {0, 0, 0});
    struct Case {
        std::vector<Node*> linked;
        std::vector<Node*> handedOut;
    };
    const std::vector<Case> cases = {
        {{&a, &b, &c}, {&b, &c, &a, &b}},
        {{&a}, {&a, &a, &a}},
        {{}, {nullptr, nullptr}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A selector remembers its place between calls, so each case gets a fork of its own.
        Node& fork = MakeNode<FixedNodeSelector>("Fork" + std::to_string(i), {0, 0, 0}, cases[i].linked);
        std::vector<Node*> got;
        for (std::size_t k = 0; k < cases[i].handedOut.size(); ++k)
            got.push_back(fork.GetNextNode());
        EXPECT_EQ(got, cases[i].handedOut) << "case " << i;
    }
    EXPECT_EQ(a.GetNextNode(), nullptr) << "a node without a selector ends the route";
}

TEST_F(NodeTest, ARandomSelectorDrawsByWeightWithTheSumTakenAtCreation) {
    Node& light = MakeNode("Light", {0, 0, 0});
    Node& heavy = MakeNode("Heavy", {0, 0, 0});
    heavy.weight = 3;
    Node& fork = MakeNode<RandomNodeSelector>("Fork", {0, 0, 0}, {&light, &heavy});
    // The sum stays 1 + 3 = 4, so Light keeps its share of 1/4. A sum taken again here would leave
    // it about one draw in a thousand.
    heavy.weight = 1000;  // too late: the sum was taken when the selector was created
    // A fixed seed makes the draws repeatable, so the check cannot fail by chance from one run to
    // the next.
    engine::Random::Global().Seed(7);
    int toLight = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i)
        toLight += fork.GetNextNode() == &light;
    // For 4000 draws the standard deviation of the share is about 0.007, so 0.03 is wide enough
    // for chance and still far from any other plausible share.
    EXPECT_NEAR(toLight / double(kDraws), 0.25, 0.03);

    Node& dead = MakeNode<RandomNodeSelector>("DeadEnd", {0, 0, 0});
    // Unlike the fixed selector, which returns null when nothing is linked, the random one throws.
    EXPECT_THROW(dead.GetNextNode(), engine::ArgumentError) << "no linked node of any weight";
}

TEST_F(NodeTest, TrianglesMeasureTheirAreaFromTheirSides) {
    // The sides 3, 4 and 5 give half a perimeter of 6, and the root of 6 * 3 * 2 * 1 is 6.
    EXPECT_NEAR(Triangle({0, 0, 0}, {3, 0, 0}, {0, 0, 4}).area, 6.0f, 1e-4f);
    EXPECT_NEAR(Triangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0}).area, 0.0f, 1e-4f) << "a flat one";
    const MeshObject mesh(
        {Triangle({0, 0, 0}, {1, 0, 0}, {0, 0, 2}), Triangle({5, 0, 0}, {8, 0, 0}, {5, 0, 2})});
    // 1 * 2 / 2 = 1 for the first triangle and 3 * 2 / 2 = 3 for the second.
    EXPECT_NEAR(mesh.completeArea, 4.0f, 1e-4f);
}

TEST_F(NodeTest, PointsFallInsideTheTrianglesInProportionToTheirArea) {
    // Areas 1 and 3, far apart on x.
    const MeshObject mesh(
        {Triangle({0, 0, 0}, {1, 0, 0}, {0, 0, 2}), Triangle({5, 0, 0}, {8, 0, 0}, {5, 0, 2})});
    engine::Random::Global().Seed(11);
    int inSecond = 0;
    constexpr int kPoints = 4000;
    for (int i = 0; i < kPoints; ++i) {
        const glm::vec3 p = mesh.RandomPointInMesh();
        // The first triangle ends at x = 1 and the second begins at 5, so x alone tells which one
        // a point was drawn from.
        const bool second = p.x >= 5;
        inSecond += second;
        // Inside the right-angled triangle with legs w along x and 2 along z, from its corner (x0, 0, 0).
        const float x0 = second ? 5.0f : 0.0f, w = second ? 3.0f : 1.0f;
        ASSERT_GE(p.x, x0 - 1e-5f);
        ASSERT_GE(p.z, -1e-5f);
        // The two legs are scaled to length 1, so points up to the slanted side have a sum of at
        // most 1. A point in the other half of the enclosing rectangle would exceed it.
        ASSERT_LE((p.x - x0) / w + p.z / 2, 1 + 1e-5f) << "point " << i << " is outside its triangle";
        ASSERT_EQ(p.y, 0.0f);
    }
    // The second triangle holds 3 of the 4 units of area.
    EXPECT_NEAR(inSecond / double(kPoints), 0.75, 0.03);
}

TEST_F(NodeTest, DestinationsComeFromTheAreaInWorldSpaceAtTheNodesOwnHeight) {
    Node& end = MakeNode("End", {10, 0, 0});
    Node& start = MakeNode<FixedNodeSelector>("Start", {-10, 0, 0}, {&end});
    // The area is raised 3 m and turned with its object; the destination keeps the node's height.
    engine::SceneObject& area = end.sceneObject().CreateChild("Area");
    area.transform().SetLocalPosition({0, 3, 0});
    auto& mesh = area.AddComponent<TowerDefense::MeshCreator::AreaMeshCreator>();
    // Given in the area's local space. With End at x = 10, the world range becomes 9 to 11 in x
    // and -1 to 1 in z.
    mesh.meshObject = MeshObject({Triangle({-1, 0, -1}, {1, 0, -1}, {1, 0, 1})});
    end.areaMesh = &mesh;
    Agent& agent = Spawn(Template(), start);
    EXPECT_EQ(agent.destination(), glm::vec3(0.0f)) << "nothing sent it anywhere yet";
    for (int i = 0; i < 20; ++i) {
        // Each call to GetNextNode moves the agent on to End, and a node that is not the current
        // one is ignored, so the agent is put back on Start before every draw.
        agent.SetNode(&start);
        agent.GetNextNode(&start);
        const glm::vec3 d = agent.destination();
        // The area lies at a height of 3; a destination that took its height from there would
        // fail.
        EXPECT_EQ(d.y, 0.0f);
        EXPECT_TRUE(d.x >= 9 - 1e-4f && d.x <= 11 + 1e-4f && d.z >= -1 - 1e-4f && d.z <= 1 + 1e-4f)
            << d.x << " " << d.z;
    }
    Node& bare = MakeNode("Bare", {4, 0, 2});
    EXPECT_EQ(bare.GetRandomPointInNodeArea(), glm::vec3(4, 0, 2)) << "without an area, the node itself";
}

}  // namespace
}  // namespace agents_test
