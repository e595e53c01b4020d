// Queries of the navigation mesh: line traces, nearest points and random points.
#include <glm/geometric.hpp>

#include "tests/engine/navigation/NavigationFixture.h"

namespace navigation_test {
namespace {

// Checks mesh queries against one small level that the constructor lays out anew for each test, so
// the expected numbers follow from the floor and wall sizes. Traces, nearest points and random
// points all go through world(). The last test instead adds settings that cannot be built from and
// looks for the logged reason.
class NavigationQueries : public NavigationTest {
protected:
    // A 10 x 10 floor with a wall across its east half at x = 2.
    NavigationQueries() {
        Ground("Floor", {0, -0.25f, 0}, {10, 0.5f, 10});
        Ground("Wall", {2, 1, 2.5f}, {0.5f, 2, 5}, 0, false);
    }
};

TEST_F(NavigationQueries, ALineTraceStopsAtTheWallWithItsNormal) {
    const engine::NavMeshHit hit = world().Raycast({-3, 0, 2.5f}, {4, 0, 2.5f});
    EXPECT_TRUE(hit.hit);
    // The mesh keeps an agent radius (0.5) from the wall's face at x = 1.75.
    EXPECT_NEAR(hit.position.x, 1.25f, 0.35f);
    EXPECT_NEAR(hit.distance, hit.position.x + 3.0f, 1e-3f);
    EXPECT_LT(hit.normal.x, -0.9f);

    // The wall covers z from 0 to 5, so a trace at z = -2.5 passes it. A clear trace reports the
    // end asked for and the full length, here 4 - (-3) = 7.
    const engine::NavMeshHit clear = world().Raycast({-3, 0, -2.5f}, {4, 0, -2.5f});
    EXPECT_FALSE(clear.hit);
    EXPECT_NEAR(clear.distance, 7.0f, 1e-3f);
    EXPECT_EQ(clear.position, glm::vec3(4, 0, -2.5f));

    EXPECT_TRUE(world().Raycast({0, 0, 30}, {1, 0, 30}).hit) << "a start off the mesh";
}

TEST_F(NavigationQueries, TheNearestPointIsFoundOnlyWithinTheRange) {
    const auto near = world().SamplePosition({0, 1, 0}, 2.0f);
    ASSERT_TRUE(near.has_value());
    EXPECT_NEAR(near->y, 0.0f, 0.25f);
    EXPECT_NEAR(near->x, 0.0f, 1e-3f);
    // The floor ends at z = 5, so z = 20 is 15 units off, far beyond the range of 2.
    EXPECT_FALSE(world().SamplePosition({0, 1, 20}, 2.0f).has_value());
    EXPECT_TRUE(world().SamplePosition({0, 1, 5}, 2.0f).has_value());
    // A range of zero finds nothing, even for a point on the floor.
    EXPECT_FALSE(world().SamplePosition({0, 0, 0}, 0.0f).has_value());
}

TEST_F(NavigationQueries, RandomPointsLieOnTheMeshWithinTheRadius) {
    for (int i = 0; i < 50; ++i) {
        const auto point = world().RandomPointInRadius({-2, 0, 0}, 1.5f);
        ASSERT_TRUE(point.has_value());
        // The radius is measured over x and z only; the height of the mesh does not count.
        EXPECT_LE(glm::distance(glm::vec2(point->x, point->z), glm::vec2(-2, 0)), 1.5f);
        EXPECT_TRUE(world().SamplePosition(*point, 0.3f).has_value());
    }
    EXPECT_FALSE(world().RandomPointInRadius({0, 0, 40}, 1.0f).has_value());
}

TEST_F(NavigationQueries, BadBuildSettingsLeaveNoMeshAndSayWhy) {
    auto& settings = scene().CreateObject("Settings").AddComponent<engine::NavigationSettings>();
    settings.cellSize = 0;
    RunFrames(1);
    EXPECT_FALSE(world().hasMesh());
    EXPECT_TRUE(logs.Contains("navigation build setting cellSize must be > 0"));
}

}  // namespace
}  // namespace navigation_test
