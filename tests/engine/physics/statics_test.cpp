// Static colliders: the world re-reads only those whose objects changed, however many there are, and the
// solid ones of a layer, held together as one Bullet object, still meet and answer one by one.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/object/Lifecycle.h"

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::SceneObject;

// Counts how many static colliders the world reads, and how many Bullet objects it keeps, through
// a first step, a quiet stretch and a change to one tile.
TEST_F(PhysicsTest, StepsLeaveStaticCollidersAloneUntilOneChanges) {
    constexpr int kTiles = 10000;
    std::vector<engine::SceneObject*> tiles;
    for (int i = 0; i < kTiles; ++i) {
        tiles.push_back(&Make("Tile", {(i % 100) * 2.0f, 0, (i / 100) * 2.0f}));
        Box(*tiles.back(), {1, 1, 1});
    }
    engine::SceneObject& flyer = Make("Flyer", {0, 3, 0});
    Sphere(flyer, 0.5f);
    // Without gravity the flyer crosses above the tiles and touches none of them.
    Body(flyer, false, false).SetVelocity({5, 0, 0});

    RunSteps(1);
    const std::uint64_t built = world().staticReads();
    // The first step reads each tile exactly once.
    EXPECT_EQ(built, static_cast<std::uint64_t>(kTiles));
    // Bullet's step walks its objects: one for all the tiles, one for the flyer.
    EXPECT_EQ(world().bulletObjects(), 2);
    RunSteps(50);
    EXPECT_EQ(world().staticReads(), built);
    // Shows that the steps really ran while the count stood still: 51 steps of 0.02 s at speed 5
    // make about 5.1. It also shows that a moving body adds nothing to the static reads.
    EXPECT_GT(flyer.transform().position().x, 4.0f);

    // One tile moved: that one is read, and stands where it was put.
    tiles[5]->transform().SetPosition({-40, 0, 0});
    RunSteps(1);
    // One more read, not another 10000: a change to one tile must not rebuild its neighbours,
    // although they share a Bullet object.
    EXPECT_EQ(world().staticReads(), built + 1);
    EXPECT_EQ(world().bulletObjects(), 2);
    const auto hit = world().Raycast({-40, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->sceneObject(), tiles[5]);
}

// Tiles of one layer share a single Bullet object, so a hit on that object must be traced back to
// the right tile. The helpers make tiles and balls that record their contacts, and the tests
// compare names to see which tile answered.
class HeldStaticsTest : public PhysicsTest {
protected:
    // A 2 x 2 tile whose top is at y = `top`, with a recorder.
    ContactRecorder& Tile(const std::string& name, float x, float top = 0, int layer = 0) {
        // The box is 1 thick, so its centre goes half a unit below the wanted top.
        SceneObject& tile = Make(name, {x, top - 0.5f, 0}, layer);
        Box(tile, {2, 1, 2});
        return tile.AddComponent<ContactRecorder>();
    }
    ContactRecorder& Ball(const std::string& name, float x, float y = 2) {
        SceneObject& ball = Make(name, {x, y, 0});
        Sphere(ball, 0.4f);
        Body(ball);
        return ball.AddComponent<ContactRecorder>();
    }
    // What `ball` landed on first, "" for nothing.
    static std::string LandedOn(const ContactRecorder& ball) {
        // The first record is the landing; later ones, such as contacts after a tile has moved
        // away, do not change the answer.
        return ball.received.empty() ? "" : ball.received.front().other;
    }
    static engine::Collider& ColliderOf(ContactRecorder& r) {
        // Tile and Ball give each object exactly one collider, so there is no doubt which one is
        // returned; an object without a collider must not be passed.
        return *r.sceneObject().GetComponent<engine::Collider>();
    }
    std::string RayDownAt(float x) {
        // The ray starts at y = 10 and reports the highest thing at that x, so a ball resting on a
        // tile would hide the tile's name.
        const auto hit = world().Raycast({x, 10, 0}, {0, -1, 0});
        return hit ? hit->collider->name() : "";
    }
};

TEST_F(HeldStaticsTest, EachTileMeetsAndAnswersAsItself) {
    std::vector<ContactRecorder*> tiles;
    for (int i = 0; i < 5; ++i)
        tiles.push_back(&Tile("Tile" + std::to_string(i), i * 3.0f));
    ContactRecorder& onOne = Ball("OnOne", 3);
    ContactRecorder& onThree = Ball("OnThree", 9);
    RunSteps(60);
    EXPECT_EQ(LandedOn(onOne), "Tile1");
    EXPECT_EQ(LandedOn(onThree), "Tile3");
    EXPECT_EQ(LandedOn(*tiles[1]), "OnOne");
    EXPECT_EQ(LandedOn(*tiles[3]), "OnThree");
    EXPECT_TRUE(tiles[0]->received.empty());
    // A tile moved from under its ball lets it fall.
    tiles[3]->sceneObject().transform().SetPosition({30, -0.5f, 0});
    RunSteps(30);
    // In 30 steps of 0.02 s a free fall covers about 1.8, which takes the ball from 0.4 to below
    // -1. The other ball must stay at rest on its own tile.
    EXPECT_LT(onThree.transform().position().y, -1);
    EXPECT_NEAR(onOne.transform().position().y, 0.4f, 0.02f);

    // Tiles leaving the world, the first one for good: the others keep answering as themselves.
    engine::Lifecycle::DestroyNow(tiles[0]->sceneObject());
    // No step runs before the rays below, so destroying and disabling must both show in queries at
    // once.
    ColliderOf(*tiles[2]).SetEnabled(false);
    EXPECT_EQ(RayDownAt(0), "");
    EXPECT_EQ(RayDownAt(6), "");
    EXPECT_EQ(RayDownAt(12), "Tile4");
    ContactRecorder& onFour = Ball("OnFour", 12);
    RunSteps(60);
    EXPECT_EQ(LandedOn(onFour), "Tile4");
    ColliderOf(*tiles[2]).SetEnabled(true);
    EXPECT_EQ(RayDownAt(6), "Tile2");

    std::array<engine::Collider*, 4> found{};
    // The sphere lies wholly inside Tile4, which covers x = 11 to 13. One result means the other
    // tiles in the same Bullet object are not reported along with it.
    ASSERT_EQ(world().OverlapSphere({12, -0.5f, 0}, 0.2f, found), 1);
    EXPECT_EQ(found[0]->name(), "Tile4");
    const auto side = world().Raycast(ColliderOf(*tiles[4]), {2, -0.5f, 0}, {1, 0, 0});
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->point.x, 11, 1e-3f);  // through Tile1, at Tile4's own face
    // Both tiles belong to one static object, so the test has to compare their own boxes: Tile3 is
    // at x = 30, far from Tile4. Moved to x = 11 it covers 10 to 12 and shares 11 to 12 with
    // Tile4.
    EXPECT_FALSE(world().Overlaps(ColliderOf(*tiles[3]), ColliderOf(*tiles[4])));
    tiles[3]->sceneObject().transform().SetPosition({11, -0.5f, 0});
    EXPECT_TRUE(world().Overlaps(ColliderOf(*tiles[3]), ColliderOf(*tiles[4])));
}

TEST_F(HeldStaticsTest, EachPartOfABodyMeetsTheTileUnderIt) {
    Tile("Tile0", 0);
    Tile("Tile1", 3);
    SceneObject& bar = Make("Bar", {1.5f, 2, 0});
    std::vector<ContactRecorder*> feet;
    // The feet stand at x = 1.5 - 1.5 = 0 and 1.5 + 1.5 = 3, over the middle of each tile. One
    // body is then in touch with two tiles of one static object at once, and each foot's recorder
    // must get only its own tile as the first contact.
    for (const float x : {-1.5f, 1.5f}) {
        SceneObject& foot = bar.CreateChild(x < 0 ? "Left" : "Right");
        foot.transform().SetLocalPosition({x, 0, 0});
        Sphere(foot, 0.4f);
        feet.push_back(&foot.AddComponent<ContactRecorder>());
    }
    Body(bar);
    RunSteps(60);
    EXPECT_EQ(LandedOn(*feet[0]), "Tile0");
    EXPECT_EQ(LandedOn(*feet[1]), "Tile1");
}

// An upper tile over a lower one, and two balls over both: what each ball lands on once some pairs or
// layers are switched off.
TEST_F(HeldStaticsTest, SwitchedOffPairsAndLayersLetBallsThroughOneTileOfMany) {
    struct Case {
        const char* what;
        std::function<void(engine::PhysicsWorld&, engine::Collider&upper, engine::Collider&first)> before,
            after;  // before and after the first step
        const char* first;
        const char* second;
    };
    // An empty std::function would throw when called, so cases with nothing to do pass this
    // instead.
    auto none = [](engine::PhysicsWorld&, engine::Collider&, engine::Collider&) {};
    const Case cases[] = {
        {"nothing switched off", none, none, "Upper", "Upper"},
        {"the first ball's pair with the upper tile",
         [](engine::PhysicsWorld& w, engine::Collider& upper, engine::Collider& first) {
             w.IgnoreCollision(upper, first);
         },
         none, "Lower", "Upper"},
        {"the same pair switched back on",
         [](engine::PhysicsWorld& w, engine::Collider& upper, engine::Collider& first) {
             w.IgnoreCollision(upper, first);
         },
         [](engine::PhysicsWorld& w, engine::Collider& upper, engine::Collider& first) {
             // One step is too short for a ball to fall from y = 4 to the upper tile, so the pair
             // is restored before they could meet and the ball must land as usual.
             w.IgnoreCollision(upper, first, false);
         },
         "Upper", "Upper"},
        {"the upper tile's layer, after it is built",
         [](engine::PhysicsWorld&, engine::Collider& upper, engine::Collider&) {
             // The tile is already on layer 3 when the first step builds it, and the rule comes
             // afterwards. The next case reverses this: the rule stands first and a tile built on
             // layer 0 moves under it.
             upper.sceneObject().SetLayer(3);
         },
         [](engine::PhysicsWorld& w, engine::Collider&, engine::Collider&) { w.IgnoreLayerCollision(0, 3); },
         "Lower", "Lower"},
        {"the layer the upper tile moves to",
         [](engine::PhysicsWorld& w, engine::Collider&, engine::Collider&) { w.IgnoreLayerCollision(0, 3); },
         [](engine::PhysicsWorld&, engine::Collider& upper, engine::Collider&) {
             upper.sceneObject().SetLayer(3);
         },
         "Lower", "Lower"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lower has its top at 0 and Upper at 2, both under the balls. The three others lie off to
        // the side on the same layer, so that the tile being switched off is one of several held
        // together.
        std::vector<ContactRecorder*> made{&Tile("Lower", 0), &Tile("Upper", 0, 2)};
        for (int i = 0; i < 3; ++i)
            made.push_back(&Tile("Other" + std::to_string(i), 10 + i * 3.0f, 2));
        // The balls are at x = -0.5 and 0.5 with radius 0.4, leaving a gap of 0.2, so neither can
        // record the other as its landing. The references are to the recorders, not to the
        // vector's slots, and stay valid when it grows.
        ContactRecorder& first = *made.emplace_back(&Ball("First", -0.5f, 4));
        ContactRecorder& second = *made.emplace_back(&Ball("Second", 0.5f, 4));
        engine::Collider& upper = ColliderOf(*made[1]);
        engine::Collider& firstCollider = ColliderOf(first);
        c.before(world(), upper, firstCollider);
        RunSteps(1);
        c.after(world(), upper, firstCollider);
        // Long enough to pass the upper tile and reach the lower one: the fall from 4 to 0.4 takes
        // about 0.86 s of the 1.6 s.
        RunSteps(80);
        EXPECT_EQ(LandedOn(first), c.first);
        EXPECT_EQ(LandedOn(second), c.second);
        // Each case uses the same names and places, so leftovers would catch the next case's
        // balls.
        for (ContactRecorder* r : made)
            engine::Lifecycle::DestroyNow(r->sceneObject());
        // The layer rule belongs to the world and outlives the tiles, so it is undone here, also
        // for cases that did not set it.
        world().IgnoreLayerCollision(0, 3, false);
    }
}

TEST_F(PhysicsTest, StaticColliderMovedToAnotherLayerMeetsBodiesByItsNewLayer) {
    world().IgnoreLayerCollision(0, 3);
    engine::SceneObject& gate = Make("Gate", {0, 0, 0}, 3);
    Box(gate, {2, 2, 2}, true);
    auto& recorder = gate.AddComponent<ContactRecorder>();
    engine::SceneObject& dragon = Make("Dragon", {0, 0, 0});
    Sphere(dragon, 0.5f);
    Body(dragon, true, false);

    RunSteps(2);
    EXPECT_EQ(recorder.Count("enter"), 0);
    // Nothing moves: the gate and the dragon overlap from the start, so the change of layer alone
    // must make the world read the gate again and report the contact.
    gate.SetLayer(4);
    RunSteps(1);
    EXPECT_EQ(recorder.Count("enter"), 1);
}

TEST_F(PhysicsTest, StaticCollidersUnderAMovedParentMoveWithIt) {
    engine::SceneObject& platform = Make("Platform", {0, 0, 0});
    engine::SceneObject& step = platform.CreateChild("Step");
    step.transform().SetLocalPosition({0, 0, 5});
    Box(step, {1, 1, 1});
    RunSteps(1);
    // Only the parent's transform is written; the child's local position stays the same, yet its
    // collider has to be read again at {20, 0, 5}.
    platform.transform().SetPosition({20, 0, 0});
    RunSteps(1);
    const auto hit = world().Raycast({20, 5, 5}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->sceneObject(), &step);
    // The old place must be empty, with no copy of the step left behind.
    EXPECT_FALSE(world().Raycast({0, 5, 5}, {0, -1, 0}));
}

}  // namespace
}  // namespace physics_test
