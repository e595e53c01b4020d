// The runner's road: laying the tunnel, stocking pieces, recycling them ahead of the craft, and the sway.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Random.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/game/runner/RunnerFixture.h"

namespace {

using _Vantor::RoadManager;

// Builds roads from the fixture's piece template and reads back where the pieces stand and what
// lies on their planes. The road lays its pieces as its own children and keeps in posBegin the
// place for the next one; a recycled piece moves there, pushes posBegin on and gets new stock. The
// sway changes posX, which the pieces pass to their renderers. Stock and the starting posX are
// drawn at random, so tests fix the coin frequency, check ranges or seed the generator.
class RoadTest : public testing_support::RunnerTest {};

TEST_F(RoadTest, TenPiecesAreLaidTenApartFromMinusFiveAndTheFirstSixStayEmpty) {
    RoadManager& road = BuildRoad(10);
    const auto& pieces = road.sceneObject().children();
    ASSERT_EQ(pieces.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const engine::SceneObject& piece = *pieces[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(piece.name(), "partOfRoad_" + std::to_string(i));
        EXPECT_FLOAT_EQ(piece.transform().position().z, -5.0f + 10.0f * static_cast<float>(i));
        EXPECT_EQ(Stock(piece) == nullptr, i < 6);
    }
    // The last piece stands at -5 + 90 = 85, so the next place is 95.
    EXPECT_FLOAT_EQ(road.posBegin.z, 95.0f);
    EXPECT_FLOAT_EQ(road.posY, 5.0f);
    EXPECT_GE(road.posX, -20.0f);
    EXPECT_LE(road.posX, 19.0f);
    // The starting sway is a whole number, so cutting off its fraction must change nothing.
    EXPECT_EQ(road.posX, static_cast<float>(static_cast<int>(road.posX)));
}

TEST_F(RoadTest, ObstaclesAreNamedByTemplateAndStayHalfAUnitInsideA4By4Tunnel) {
    manager->coinFrequency = -1;  // no draw gives a coin
    // With the first six pieces empty, 194 draws remain, enough to expect both templates to turn
    // up.
    RoadManager& road = BuildRoad(200);
    int perTemplate[2] = {0, 0};
    for (const auto& piece : road.sceneObject().children()) {
        const engine::SceneObject* obstacle = Stock(*piece);
        if (!obstacle) continue;
        ASSERT_TRUE(obstacle->name() == "Enemy_0" || obstacle->name() == "Enemy_1") << obstacle->name();
        // The last character is the template's index, and the assertion above keeps it at 0 or 1,
        // inside the array.
        ++perTemplate[obstacle->name().back() - '0'];
        const glm::vec3 at = obstacle->transform().position();
        EXPECT_GE(at.x, -1.5f);
        EXPECT_LE(at.x, 1.5f);
        EXPECT_GE(at.y, -1.5f);
        EXPECT_LE(at.y, 1.5f);
        EXPECT_FLOAT_EQ(at.z, piece->transform().position().z);
    }
    EXPECT_GT(perTemplate[0], 0);
    EXPECT_GT(perTemplate[1], 0);
}

TEST_F(RoadTest, CoinsGetTheirNameWithObjectAndSitNearTheMiddle) {
    manager->coinFrequency = 2;  // every draw gives a coin
    RoadManager& road = BuildRoad(40);
    for (const auto& piece : road.sceneObject().children()) {
        const engine::SceneObject* coin = Stock(*piece);
        if (!coin) continue;
        EXPECT_EQ(coin->name(), "Coinobject");
        const glm::vec3 at = coin->transform().position();
        EXPECT_TRUE(at.x >= -1.0f && at.x <= 1.0f && at.y >= -0.2f && at.y <= 0.5f) << at.x << " " << at.y;
    }
}

TEST_F(RoadTest, WallsStandAtTheTunnelsSides) {
    RoadManager& road = BuildRoad(1, 6);
    // The pieces appear during the frame run by BuildRoad; this further frame lets them place
    // their walls.
    RunFrames(1);
    const engine::SceneObject& piece = *road.sceneObject().children().front();
    EXPECT_EQ(piece.FindChild("Left")->transform().localPosition(), glm::vec3(-3, 0, 0));
    EXPECT_EQ(piece.FindChild("Right")->transform().localPosition(), glm::vec3(3, 0, 0));
    // Only the width was changed to 6, so the sides stand at 6 / 2 = 3 while top and bottom keep
    // the default height of 4, at 2.
    EXPECT_EQ(piece.FindChild("Top")->transform().localPosition(), glm::vec3(0, 2, 0));
    EXPECT_EQ(piece.FindChild("Bot")->transform().localPosition(), glm::vec3(0, -2, 0));
}

TEST_F(RoadTest, APieceMovesToTheFrontOnlyOnceTheCraftIsMoreThanTwentyPast) {
    manager->coinFrequency = 1;  // recycled pieces draw up to 0.99: always a coin
    RoadManager& road = BuildRoad(10);
    engine::SceneObject& first = *road.sceneObject().children().front();
    auto& walls = *first.GetComponent<_Vantor::PartOfRoadManager>();
    struct Case {
        float craftZ;
        float pieceZ, posBeginZ;
    };
    // The first piece stands at -5; the road ends at 95.
    for (const Case& c : {Case{15.0f, -5.0f, 95.0f}, Case{15.01f, 95.0f, 104.97f},
                          Case{100.0f, 95.0f, 104.97f}, Case{115.5f, 104.97f, 114.94f}}) {
        SCOPED_TRACE(c.craftZ);
        walls.RecycleBehind(c.craftZ);
        EXPECT_FLOAT_EQ(first.transform().position().z, c.pieceZ);
        EXPECT_FLOAT_EQ(road.posBegin.z, c.posBeginZ);
    }
    RunFrames(1);  // the replaced stock is gone at the end of the frame
    const engine::SceneObject& plane = *first.children().front();
    // Exactly one child remains, so recycling replaces the old stock instead of adding to it.
    ASSERT_EQ(plane.children().size(), 1u);
    EXPECT_EQ(plane.children().front()->name(), "Coinobject");
}

TEST_F(RoadTest, TheSwayRisesPastTwentyThenFallsPastMinusTwentyByOneStepAtATime) {
    RoadManager& road = BuildRoad(0);
    // flagX means rising. From 19 the steps give 19.5, 20 and 20.5; 20 itself is not past the
    // limit, so the turn comes at the third step.
    road.posX = 19;
    road.flagX = true;
    float highest = road.posX;
    int steps = 0;
    while (road.flagX) {
        road.Sway(0.5f);
        highest = std::max(highest, road.posX);
        ++steps;
    }
    EXPECT_FLOAT_EQ(highest, 20.5f);
    EXPECT_EQ(steps, 3);
    while (!road.flagX)
        road.Sway(0.5f);
    // The step that crosses -20 turns the sway and rises again at once.
    EXPECT_FLOAT_EQ(road.posX, -20.0f);
}

TEST_F(RoadTest, TheSwayFeedsTheOffsetVectorOfEveryRendererOfAPiece) {
    RoadManager& road = BuildRoad(1);
    // A value set by hand can be told from the road's height of 5, which arrives in the second
    // component.
    road.posX = -7;
    RunFrames(1);
    const engine::SceneObject& piece = *road.sceneObject().children().front();
    EXPECT_EQ(piece.FindChild("Left")->GetComponent<engine::ShapeRenderer>()->offsetV.value,
              glm::vec4(-7, 5, 0, 0));
}

TEST_F(RoadTest, ASeededRoadIsLaidTheSameWayTwice) {
    const auto lay = [this] {
        // The seed has to be set before the road is built, since both posX and the stock are drawn
        // while it is laid.
        engine::Random::Global().Seed(99);
        RoadManager& road = BuildRoad(30);
        std::string layout = std::to_string(road.posX);
        for (const auto& piece : road.sceneObject().children())
            if (const engine::SceneObject* stock = Stock(*piece))
                layout += " " + stock->name() + "@" + std::to_string(stock->transform().position().x);
        // Removes the first road at once, so the second is built without it in the scene.
        engine::DestroyNow(road.sceneObject());
        return layout;
    };
    EXPECT_EQ(lay(), lay());
}

}  // namespace
