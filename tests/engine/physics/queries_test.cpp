// Ray casts, sphere casts, sphere overlaps, pair overlaps and nearest points.
#include <gtest/gtest.h>

#include <array>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::LayerBit;
using engine::QueryTriggers;
using engine::SceneObject;

using QueryTest = PhysicsTest;

// "S0", "S1", ... (appended rather than concatenated: g++ 12 at -O3 warns falsely on "S" + string).
std::string SmallName(int i) {
    std::string name = "S";
    name += std::to_string(i);
    return name;
}

// Three objects stand on one line: the fog trigger's surface at z = 2 - 0.5 = 1.5, the near box's
// face at 5 - 1 = 4 and the far box's face at 500 - 1 = 499. The near box is on layer 8, the other
// two on layer 0, so mask and trigger setting together decide which is first.
TEST_F(QueryTest, RaycastReportsTheFirstHitOnTheMaskedLayers) {
    SceneObject& near = Make("Near", {0, 0, 5}, 8);
    Box(near, {2, 2, 2});
    SceneObject& far = Make("Far", {0, 0, 500}, 0);
    Box(far, {2, 2, 2});
    SceneObject& fog = Make("Fog", {0, 0, 2}, 0);
    Sphere(fog, 0.5f, true);

    struct Case {
        engine::LayerMask mask;
        QueryTriggers triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {engine::kAllLayers, QueryTriggers::Ignore, "Near", 4},
        {engine::kAllLayers, QueryTriggers::Include, "Fog", 1.5f},
        {LayerBit(0), QueryTriggers::Ignore, "Far", 499},  // past the other layer, with no length limit
        {LayerBit(9), QueryTriggers::Include, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected : "none");
        // The direction has length 3 on purpose: distances must still come out in world units, 4
        // for the near box and not 4 / 3.
        auto hit = world().Raycast({0, 0, 0}, {0, 0, 3}, engine::kUnlimited, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        // The lines below read through the result, so a missing hit has to end the test here.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->name(), c.expected);
        // Bullet's ray test against boxes is exact to about 1e-5 of the distance.
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f + c.distance * 1e-5f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f + c.distance * 1e-5f);
        EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    }
    // The near face at 4 is beyond the length of 3.5. Triggers are left out because the fog at 1.5
    // would otherwise be hit.
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, 3.5f, engine::kAllLayers, QueryTriggers::Ignore));
    // A direction of zero length cannot be normalised; it gives no hit.
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(QueryTest, SphereCastFindsWhatAThinRayMisses) {
    SceneObject& pole = Make("Pole", {0, 0.8f, 10});
    Sphere(pole, 0.2f);
    // The pole's lowest point is 0.8 - 0.2 = 0.6 above the line, so a ray without thickness passes
    // under it.
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}));
    auto hit = world().SphereCast({0, 0, 0}, 1.0f, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Pole");
    // The sphere of radius 1 first touches the pole's sphere (radius 0.2, 0.8 off the line) at 1.2 apart.
    EXPECT_NEAR(hit->distance, 10 - std::sqrt(1.2f * 1.2f - 0.8f * 0.8f), 0.02f);
    // The reported point lies on the pole's surface, 0.2 from its centre; it is not the centre of
    // the moving sphere.
    EXPECT_NEAR(glm::length(hit->point - glm::vec3(0, 0.8f, 10)), 0.2f, 0.02f);
    // The first touch is at about 10 - 0.89 = 9.11, beyond the length of 5.
    EXPECT_FALSE(world().SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, 5.0f));
    // Already touching at the start: not a hit along the way.
    EXPECT_FALSE(world().SphereCast({0, 0.8f, 9.5f}, 1.0f, {0, 0, 1}));
    EXPECT_FALSE(world().SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, engine::kUnlimited, LayerBit(3)));
}

TEST_F(QueryTest, OverlapSphereFillsAtMostTheBuffer) {
    for (int i = 0; i < 10; ++i) {
        // The centres run from x = 0 to 2.7, with even numbers on layer 0 and odd ones on layer 1;
        // only S9 is a trigger.
        SceneObject& o = Make(SmallName(i), {i * 0.3f, 0, 0}, i % 2);
        Sphere(o, 0.1f, i == 9);
    }
    Sphere(Make("Outside", {20, 0, 0}), 0.1f);

    std::array<engine::Collider*, 4> small{};
    // The query is centred on the row and its radius of 5 reaches all ten, yet the result is the
    // number written, 4, not the number found. ASSERT guards the loop, which would otherwise read
    // null entries.
    ASSERT_EQ(world().OverlapSphere({1.35f, 0, 0}, 5, small), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(small[i]->name(), SmallName(i));  // in creation order

    std::array<engine::Collider*, 64> big{};
    EXPECT_EQ(world().OverlapSphere({1.35f, 0, 0}, 5, big), 10);
    // S1, S3, S5, S7 and S9 are on layer 1. S9 is a trigger, so triggers are included by default
    // here; the next line leaves it out and gets 9 of 10.
    EXPECT_EQ(world().OverlapSphere({1.35f, 0, 0}, 5, big, LayerBit(1)), 5);
    EXPECT_EQ(world().OverlapSphere({1.35f, 0, 0}, 5, big, engine::kAllLayers, QueryTriggers::Ignore), 9);
    // S0 reaches to x = 0.1, while S1 starts at 0.3 - 0.1 = 0.2, out of reach of a radius of 0.05.
    EXPECT_EQ(world().OverlapSphere({0, 0, 0}, 0.05f, big), 1);
    EXPECT_EQ(world().OverlapSphere({0, 5, 0}, 1, big), 0);
}

// No step runs anywhere in this test, so the queries themselves must pick up changed transforms.
TEST_F(QueryTest, MovingAnObjectMovesItsCollidersBeforeTheNextQuery) {
    SceneObject& target = Make("Target", {0, 0, 5});
    Box(target, {1, 1, 1});
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}));
    target.transform().SetPosition({3, 0, 5});
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}));
    auto hit = world().Raycast({3, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

    // A child moves with its parent; a parent's scale grows the child's collider.
    SceneObject& parent = Make("Parent", {0, 10, 0});
    SceneObject& child = parent.CreateChild("Child");
    child.transform().SetLocalPosition({0, 0, 5});
    Box(child, {1, 1, 1});
    // The scale acts on the child's offset as well as its box: the centre goes to z = 5 * 2 = 10
    // and the half depth to 0.5 * 2 = 1, so the face is at 9.
    parent.transform().SetLocalScale({2, 2, 2});
    hit = world().Raycast({0, 10, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9, 1e-3f);
}

TEST_F(QueryTest, RaycastAgainstOneCollider) {
    SceneObject& front = Make("Front", {0, 0, 3});
    Box(front, {2, 2, 2});
    SceneObject& ghost = Make("Ghost", {0, 0, 10}, 5);
    SceneObject& part = ghost.CreateChild("Part");
    part.transform().SetLocalPosition({0, 2, 0});
    auto& partCollider = Sphere(part, 1);
    Body(ghost, true);
    // Only that collider counts: the box in front and the layer do not matter.
    auto hit = world().Raycast(partCollider, {0, 2, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9, 1e-3f);
    EXPECT_EQ(hit->collider, &partCollider);
    // This ray passes 2 below the sphere's centre, outside its radius of 1. The next one is aimed
    // well but stops at 5, short of the surface at 9.
    EXPECT_FALSE(world().Raycast(partCollider, {0, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(world().Raycast(partCollider, {0, 2, 0}, {0, 0, 1}, 5));
}

TEST_F(QueryTest, FlatBoxAnswersRays) {
    // A placement grid: a box of no height over the cells.
    SceneObject& grid = Make("Grid", {10, 0, 10});
    auto& box = Box(grid, {4, 0, 6});
    // The offset of half the size puts the object's position at the grid's corner: the box covers
    // x = 10 to 14 and z = 10 to 16. The ray at x = 13, z = 15 falls inside, the one at x = 9
    // outside.
    box.SetCenter({2, 0, 3});
    auto hit = world().Raycast({13, 5, 15}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &box);
    EXPECT_NEAR(hit->point.y, 0, 2e-3f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
    EXPECT_FALSE(world().Raycast({9, 5, 15}, {0, -1, 0}));
}

TEST_F(QueryTest, ClosestPointOfEachShape) {
    SceneObject& o = Make("Shapes", {10, 0, 0});
    auto& box = Box(o, {2, 4, 2});
    auto& sphere = Sphere(o, 1);
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3);
    capsule.SetDirection(engine::CapsuleCollider::X);
    struct Case {
        engine::Collider* collider;
        glm::vec3 from, expected;
    };
    // The height of 3 includes the capsule's round ends, so along X it reaches 10 + 1.5 = 11.5.
    // Its straight part goes from 9 to 11, which is why a point above x = 10.5 maps straight down
    // to y = 0.5. For the box, {15, 5, 0} is clamped on each axis to the edge at x = 11, y = 2.
    const Case cases[] = {
        {&box, {10, 10, 0}, {10, 2, 0}},
        {&box, {15, 5, 0}, {11, 2, 0}},
        {&box, {10.5f, 0.5f, 0}, {10.5f, 0.5f, 0}},  // inside: the point itself
        {&sphere, {10, 0, 5}, {10, 0, 1}},
        {&sphere, {10.2f, 0, 0}, {10.2f, 0, 0}},
        {&capsule, {20, 0, 0}, {11.5f, 0, 0}},
        {&capsule, {10.5f, 3, 0}, {10.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec3 p = c.collider->ClosestPoint(c.from);
        EXPECT_NEAR(glm::length(p - c.expected), 0, 1e-4f) << p.x << " " << p.y << " " << p.z;
    }
    // Turned and offset: the box's centre follows the object's rotation.
    box.SetCenter({0, 0, 1});
    // A quarter turn about Y takes the local offset along Z to world X: the box's centre is now at
    // x = 11 and its far face at x = 12.
    o.transform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(glm::length(box.ClosestPoint({20, 0, 0}) - glm::vec3(12, 0, 0)), 0, 1e-4f);
}

TEST_F(QueryTest, OverlapsOfCollidersAndOfObjects) {
    SceneObject& a = Make("A", {0, 0, 0});
    auto& ca = Sphere(a, 1);
    SceneObject& b = Make("B", {1.5f, 0, 0});
    auto& cb = Box(b, {1, 1, 1});
    // The sphere's surface and the box's near face, at 1.5 - 0.5, meet exactly at x = 1, so
    // touching counts as overlapping. After the move to x = 3 there is a gap of 1.5.
    EXPECT_TRUE(world().Overlaps(ca, cb));
    EXPECT_TRUE(world().ObjectsOverlap(a, b));
    b.transform().SetPosition({3, 0, 0});
    EXPECT_FALSE(world().Overlaps(ca, cb));
    EXPECT_FALSE(world().ObjectsOverlap(a, b));
    cb.SetEnabled(false);
    EXPECT_FALSE(world().Overlaps(ca, cb));
}

}  // namespace
}  // namespace physics_test
