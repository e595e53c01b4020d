// Grids and single pads: where a footprint fits, how world points map to cells, and the tiles they show.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Errors.h"
#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ShapeRenderer.h"
#include "game/defence/placement/PlacementAreaExtensions.h"
#include "game/defence/placement/SingleTowerPlacementArea.h"
#include "game/defence/placement/TowerPlacementGrid.h"
#include "tests/support/EngineFixture.h"

namespace {

using Core::Utilities::IntVector2;
using TowerDefense::Towers::Placement::SingleTowerPlacementArea;
using TowerDefense::Towers::Placement::TowerFitStatus;
using TowerDefense::Towers::Placement::TowerPlacementGrid;
using TowerDefense::UI::HUD::PlacementTile;

// Checks the two kinds of placement area, a grid of cells and a pad for one tower, through the
// calls they share. WorldToGrid turns a point into a cell without judging it, Fits says whether a
// footprint may go there, and Occupy and Clear mark or free it and recolour the tiles. GridToWorld
// leads back to the centre of the footprint. MakeGrid and MakePad set the fields while the object
// is inactive, because activation builds the cells, collider and tiles from them.
const engine::Color kEmpty{0, 1, 0, 1};
const engine::Color kFilled{1, 0, 0, 1};

class PlacementAreaTest : public testing_support::EngineTest {
protected:
    PlacementAreaTest() {
        LoadScene("Placement", [](engine::Scene&) {});
        // The tile template is held outside the scene. Tiles of one grid can differ in colour, so
        // a copy must use its own renderer and not the template's.
        tileTemplate = std::make_unique<engine::SceneObject>("Tile");
        auto& shape = tileTemplate->AddComponent<engine::ShapeRenderer>();
        auto& tile = tileTemplate->AddComponent<PlacementTile>();
        tile.emptyMaterial = kEmpty;
        tile.filledMaterial = kFilled;
        tile.tileRenderer = &shape;
    }

    // `gridSize` is the side of one cell in world units, `dimensions` the number of cells. Without
    // `withTiles` no template is set, so TileAt is of use in the tests that ask for tiles.
    TowerPlacementGrid& MakeGrid(IntVector2 dimensions, float gridSize = 1, bool withTiles = false,
                                 glm::vec3 at = glm::vec3(0)) {
        engine::SceneObject& object = scene().CreateObject("Grid", false);
        object.transform().SetPosition(at);
        // Added before the grid wakes, as the grid sizes this collider on activation and logs a
        // complaint if there is none.
        object.AddComponent<engine::BoxCollider>();
        auto& grid = object.AddComponent<TowerPlacementGrid>();
        grid.dimensions = dimensions;
        grid.gridSize = gridSize;
        if (withTiles) grid.placementTilePrefabMobile = tileTemplate.get();
        object.SetActive(true);
        return grid;
    }

    SingleTowerPlacementArea& MakePad(glm::vec3 at, bool withTile) {
        engine::SceneObject& object = scene().CreateObject("Pad", false);
        object.transform().SetPosition(at);
        auto& pad = object.AddComponent<SingleTowerPlacementArea>();
        if (withTile) pad.placementTilePrefabMobile = tileTemplate.get();
        object.SetActive(true);
        return pad;
    }

    static engine::Color ColorOf(const PlacementTile& tile) { return tile.tileRenderer->color; }

    std::unique_ptr<engine::SceneObject> tileTemplate;
};

struct FitCase {
    IntVector2 occupied, occupiedSize;  // occupied beforehand when occupiedSize is not zero
    IntVector2 cell, size;
    TowerFitStatus expected;
};

// A footprint fits when its cell is not negative and cell + size stays within the 5 cells on both
// axes. Cell (2, 3) with size (3, 2) ends exactly at 5 and 5 and still fits.
TEST_F(PlacementAreaTest, GridFitsFootprintsInsideItsBoundsAndOffOccupiedCells) {
    const FitCase cases[] = {
        {{}, {}, {2, 3}, {3, 2}, TowerFitStatus::Fits},
        {{}, {}, {3, 3}, {3, 2}, TowerFitStatus::OutOfBounds},  // 3 + 3 > 5
        {{}, {}, {0, 4}, {1, 2}, TowerFitStatus::OutOfBounds},
        {{}, {}, {-1, 0}, {1, 1}, TowerFitStatus::OutOfBounds},
        {{}, {}, {0, -1}, {1, 1}, TowerFitStatus::OutOfBounds},
        {{}, {}, {0, 0}, {6, 1}, TowerFitStatus::OutOfBounds},
        {{}, {}, {4, 4}, {1, 1}, TowerFitStatus::Fits},
        {{}, {}, {0, 0}, {5, 5}, TowerFitStatus::Fits},
        {{0, 0}, {2, 2}, {1, 1}, {2, 2}, TowerFitStatus::Overlaps},
        {{0, 0}, {2, 2}, {2, 0}, {2, 2}, TowerFitStatus::Fits},
        {{0, 0}, {2, 2}, {3, 3}, {3, 3}, TowerFitStatus::OutOfBounds},  // bounds come before overlap
        {{4, 4}, {1, 1}, {0, 0}, {5, 5}, TowerFitStatus::Overlaps},
    };
    for (const FitCase& c : cases) {
        // A fresh scene for each row, so cells occupied by one row cannot affect the next.
        LoadScene("Fits", [](engine::Scene&) {});
        TowerPlacementGrid& grid = MakeGrid({5, 5});
        if (c.occupiedSize.x > 0) grid.Occupy(c.occupied, c.occupiedSize);
        EXPECT_EQ(grid.Fits(c.cell, c.size), c.expected)
            << "cell (" << c.cell.x << ", " << c.cell.y << ") size (" << c.size.x << ", " << c.size.y << ")";
    }
}

TEST_F(PlacementAreaTest, ClearingFreesTheFootprintAgain) {
    TowerPlacementGrid& grid = MakeGrid({5, 5});
    grid.Occupy({0, 0}, {2, 2});
    // The two footprints share just the cell (1, 1), which is enough for an overlap.
    ASSERT_EQ(grid.Fits({1, 1}, {2, 2}), TowerFitStatus::Overlaps);
    grid.Clear({0, 0}, {2, 2});
    EXPECT_EQ(grid.Fits({1, 1}, {2, 2}), TowerFitStatus::Fits);
    EXPECT_EQ(grid.Fits({0, 0}, {5, 5}), TowerFitStatus::Fits);
}

// `argument` is the parameter name the error has to carry: "size" when the footprint could not fit
// anywhere, "gridPos" when it could fit in another place.
struct FootprintError {
    IntVector2 cell, size;
    const char* message;
    const char* argument;
};

// The size is judged before the position: size (6, 1) at (0, 0) also runs past the edge, yet the
// error names "size".
TEST_F(PlacementAreaTest, OccupyAndClearRejectFootprintsOutsideTheGridNamingTheArgument) {
    const FootprintError cases[] = {
        {{-1, 0}, {1, 1}, "Given footprint is out of range of our grid", "gridPos"},
        {{0, -2}, {1, 1}, "Given footprint is out of range of our grid", "gridPos"},
        {{4, 0}, {2, 1}, "Given footprint is out of range of our grid", "gridPos"},
        {{0, 3}, {1, 3}, "Given footprint is out of range of our grid", "gridPos"},
        {{0, 0}, {6, 1}, "Given dimensions do not fit in our grid", "size"},
        {{0, 0}, {1, 6}, "Given dimensions do not fit in our grid", "size"},
    };
    // One grid serves all the rows, so a mark left behind by any failed call would still be there
    // for the checks at the end.
    TowerPlacementGrid& grid = MakeGrid({5, 5}, 1, true);
    for (const FootprintError& c : cases) {
        for (bool occupy : {true, false}) {
            try {
                if (occupy)
                    grid.Occupy(c.cell, c.size);
                else
                    grid.Clear(c.cell, c.size);
                // Reached when the call did not throw. It records a failure without throwing, so
                // the handler below does not swallow it.
                ADD_FAILURE() << "no error for cell (" << c.cell.x << ", " << c.cell.y << ")";
            } catch (const engine::ArgumentOutOfRangeError& error) {
                EXPECT_STREQ(error.what(), c.message);
                EXPECT_EQ(error.paramName(), c.argument);
            }
        }
    }
    // Nothing was marked on the way to an error.
    EXPECT_EQ(grid.Fits({0, 0}, {5, 5}), TowerFitStatus::Fits);
    // Cell (4, 0) is the part of the refused footprint (4, 0) with size (2, 1) that lies inside
    // the grid, so marking before checking would have coloured it.
    EXPECT_EQ(ColorOf(*grid.TileAt({4, 0})), kEmpty);
}

TEST_F(PlacementAreaTest, GridToWorldIsTheCentreOfTheFootprintInTheGridsSpace) {
    TowerPlacementGrid& grid = MakeGrid({5, 5}, 2);
    // The centre is (cell + size / 2) * gridSize: (1 + 0.5) * 2 = 3 along x and (0 + 0.5) * 2 = 1
    // along z. In the next line, sizes 2 and 3 give 2 and 3.
    EXPECT_EQ(grid.GridToWorld({1, 0}, {1, 1}), glm::vec3(3, 0, 1));
    EXPECT_EQ(grid.GridToWorld({0, 0}, {2, 3}), glm::vec3(2, 0, 3));

    LoadScene("Moved", [](engine::Scene&) {});
    TowerPlacementGrid& moved = MakeGrid({4, 4}, 1, false, {10, 1, -5});
    moved.transform().SetEulerAngles({0, 90, 0});  // local +x turns to world -z
    // The local centre is (1.5, 0, 0.5). After the turn, local x runs to -z and local z to +x, so
    // the world point is (10 + 0.5, 1, -5 - 1.5).
    const glm::vec3 centre = moved.GridToWorld({1, 0}, {1, 1});
    EXPECT_NEAR(centre.x, 10.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 1, 1e-5f);
    EXPECT_NEAR(centre.z, -6.5f, 1e-5f);
    // The way back must undo both the turn and the offset to reach the same cell.
    const IntVector2 back = moved.WorldToGrid(centre, {1, 1});
    EXPECT_EQ(back, (IntVector2{1, 0}));
}

// A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Plain rounding away from zero
// would turn 2.5 into 3 and shift the footprint by one cell.
TEST_F(PlacementAreaTest, WorldToGridRoundsHalvesToTheEvenCell) {
    struct Case {
        float localX;  // along the grid's x; its z is the same
        IntVector2 size;
        int expected;
    };
    // With a cell of 1, x - size / 2 is the value that is rounded.
    const Case cases[] = {
        {3.0f, {1, 1}, 2},   // 2.5 -> 2
        {4.0f, {1, 1}, 4},   // 3.5 -> 4
        {3.5f, {2, 2}, 2},   // 2.5 -> 2
        {1.5f, {1, 1}, 1},   // 1.0
        {1.6f, {1, 1}, 1},   // 1.1 -> 1
        {2.2f, {1, 1}, 2},   // 1.7 -> 2
        {0.5f, {3, 3}, -1},  // -1.0: outside, for Fits to refuse
        {1.0f, {1, 1}, 0},   // 0.5 -> 0
    };
    TowerPlacementGrid& grid = MakeGrid({8, 8});
    for (const Case& c : cases) {
        // The same value is passed for x and z, so one row checks both axes.
        const IntVector2 cell = grid.WorldToGrid({c.localX, 0, c.localX}, c.size);
        EXPECT_EQ(cell.x, c.expected) << c.localX;
        EXPECT_EQ(cell.y, c.expected) << c.localX;
    }
    LoadScene("Coarse", [](engine::Scene&) {});
    TowerPlacementGrid& coarse = MakeGrid({8, 8}, 2);
    // With cells of 2 the point is divided first: 8 / 2 - 0.5 = 3.5 and 6 / 2 - 0.5 = 2.5.
    EXPECT_EQ(coarse.WorldToGrid({8, 0, 6}, {1, 1}), (IntVector2{4, 2}));  // 3.5 -> 4, 2.5 -> 2
}

TEST_F(PlacementAreaTest, SnapGivesTheCentreOfTheFootprintAPointFallsOn) {
    TowerPlacementGrid& grid = MakeGrid({6, 6});
    // Snap goes to the cell and back: 2.2 - 1 = 1.2 gives 1, 3.9 - 1 = 2.9 gives 3, and the centre
    // of a 2 by 2 footprint there is (2, 0, 4). The height of 0.7 is dropped for the grid's own
    // plane.
    EXPECT_EQ(
        TowerDefense::Towers::Placement::PlacementAreaExtensions::Snap(grid, {2.2f, 0.7f, 3.9f}, {2, 2}),
        glm::vec3(2, 0, 4));
    // A pad ignores both the point and the size and answers with its own position.
    SingleTowerPlacementArea& pad = MakePad({7, 0, 1}, false);
    EXPECT_EQ(TowerDefense::Towers::Placement::PlacementAreaExtensions::Snap(pad, {0, 0, 0}, {3, 3}),
              glm::vec3(7, 0, 1));
}

TEST_F(PlacementAreaTest, GridColliderCoversTheGridAndAnswersTheDownwardRay) {
    // Cells of 2 make the grid 8 by 6. Its origin is a corner, not the middle, so the collider's
    // centre lies at (4, 0, 3), and in the world the grid spans x from 1 to 9 and z from 1 to 7.
    TowerPlacementGrid& grid = MakeGrid({4, 3}, 2, false, {1, 0, 1});
    auto* box = grid.GetComponent<engine::BoxCollider>();
    EXPECT_EQ(box->size(), glm::vec3(8, 0, 6));
    EXPECT_EQ(box->center(), glm::vec3(4, 0, 3));
    auto& physics = engine().subsystem<engine::PhysicsWorld>();
    // Half a unit inside the far corner at (9, 7). The box has no height, yet a ray from above
    // must still hit it.
    const auto inside = physics.Raycast({8.5f, 10, 6.5f}, {0, -1, 0});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->collider, box);
    EXPECT_FALSE(physics.Raycast({9.5f, 10, 1}, {0, -1, 0}));  // beyond the last column
}

TEST_F(PlacementAreaTest, GridTilesSitAboveEachCellAndShowWhetherItIsTaken) {
    TowerPlacementGrid& grid = MakeGrid({3, 2}, 2, true, {0, 1, 0});
    engine::SceneObject* container = grid.sceneObject().FindChild("Container");
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->children().size(), 6u);
    // Row by row: the fifth tile is cell (1, 1).
    EXPECT_EQ(container->children()[4]->GetComponent<PlacementTile>(), grid.TileAt({1, 1}));
    // Cell (1, 1) has its centre at (1 + 0.5) * 2 = 3 on both axes; the tile lies 0.01 above the
    // grid's height of 1.
    const glm::vec3 tileAt = grid.TileAt({1, 1})->transform().position();
    EXPECT_NEAR(tileAt.x, 3, 1e-5f);
    EXPECT_NEAR(tileAt.y, 1.01f, 1e-5f);
    EXPECT_NEAR(tileAt.z, 3, 1e-5f);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(ColorOf(*grid.TileAt({x, y})), kEmpty);

    // Covers columns 1 and 2 in both rows; column 0 stays free.
    grid.Occupy({1, 0}, {2, 2});
    EXPECT_EQ(ColorOf(*grid.TileAt({0, 0})), kEmpty);
    EXPECT_EQ(ColorOf(*grid.TileAt({1, 0})), kFilled);
    EXPECT_EQ(ColorOf(*grid.TileAt({2, 1})), kFilled);
    // Clears column 1 alone. Clear works on the cells it is given, not on the footprint that was
    // occupied, so column 2 remains taken.
    grid.Clear({1, 0}, {1, 2});
    EXPECT_EQ(ColorOf(*grid.TileAt({1, 1})), kEmpty);
    EXPECT_EQ(ColorOf(*grid.TileAt({2, 1})), kFilled);
}

TEST_F(PlacementAreaTest, GridWithoutCellsOrColliderSaysSoAndRefusesEveryFootprint) {
    engine::SceneObject& object = scene().CreateObject("Broken", false);
    auto& grid = object.AddComponent<TowerPlacementGrid>();
    // A negative count must be reported and treated as no cells at all. The missing collider is
    // reported separately, so both messages appear.
    grid.dimensions = {-2, 3};
    object.SetActive(true);
    EXPECT_TRUE(logs.Contains("Broken has dimensions (-2, 3) and cell size 1: it holds no cells"));
    EXPECT_TRUE(logs.Contains("Broken has no box collider: the HUD cannot find it"));
    EXPECT_EQ(grid.Fits({0, 0}, {1, 1}), TowerFitStatus::OutOfBounds);

    // Never activated, so its cells have not been set up despite valid dimensions. Fits answers
    // out of bounds, while Occupy throws a different error from the one for a bad footprint.
    engine::SceneObject& sleeping = scene().CreateObject("Sleeping", false);
    auto& notYet = sleeping.AddComponent<TowerPlacementGrid>();
    notYet.dimensions = {2, 2};
    EXPECT_EQ(notYet.Fits({0, 0}, {1, 1}), TowerFitStatus::OutOfBounds);
    EXPECT_THROW(notYet.Occupy({0, 0}, {1, 1}), engine::InvalidOperationError);
}

TEST_F(PlacementAreaTest, PadHoldsOneTowerOfAnySizeAtItsOwnPosition) {
    SingleTowerPlacementArea& pad = MakePad({4, 0.5f, -2}, true);
    ASSERT_NE(pad.tile(), nullptr);
    // The tile hangs 0.05 above the pad in the pad's own space, so it follows wherever the pad is
    // put.
    EXPECT_EQ(pad.tile()->transform().localPosition(), glm::vec3(0, 0.05f, 0));
    EXPECT_EQ(ColorOf(*pad.tile()), kEmpty);
    // A pad has one cell, so any point maps to (0, 0), however far away it is.
    EXPECT_EQ(pad.WorldToGrid({100, 3, 9}, {2, 2}), IntVector2::zero);
    EXPECT_EQ(pad.GridToWorld({3, 1}, {2, 2}), glm::vec3(4, 0.5f, -2));
    // The size does not count on a pad: even 9 by 9 fits while it is free.
    EXPECT_EQ(pad.Fits({0, 0}, {9, 9}), TowerFitStatus::Fits);

    pad.Occupy({0, 0}, {1, 1});
    EXPECT_EQ(ColorOf(*pad.tile()), kFilled);
    // Once taken, the pad refuses every size listed, even (0, 0), which covers no cells.
    for (IntVector2 size : {IntVector2{1, 1}, IntVector2{2, 2}, IntVector2{0, 0}})
        EXPECT_EQ(pad.Fits({0, 0}, size), TowerFitStatus::Overlaps);

    pad.Clear({0, 0}, {1, 1});
    EXPECT_EQ(ColorOf(*pad.tile()), kEmpty);
    EXPECT_EQ(pad.Fits({0, 0}, {1, 1}), TowerFitStatus::Fits);
}

}  // namespace
