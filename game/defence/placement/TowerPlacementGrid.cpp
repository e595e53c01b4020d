/*
 * Maps world positions to cells and back, and keeps one occupied flag per cell with an optional
 * tile beside it. The creation step must run first: it corrects bad settings, sizes the collider,
 * then allocates the flags and spawns the tiles. Placing a tower goes from WorldToGrid to Fits,
 * which only reports, and then to Occupy, which throws on a bad footprint. Flags and tiles share
 * one row-by-row index, so both are changed in the same loop.
 */
#include "game/defence/placement/TowerPlacementGrid.h"

#include <cmath>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TemplateCopy.h"

namespace TowerDefense::Towers::Placement {

using Core::Utilities::IntVector2;

const engine::reflect::Register<TowerPlacementGrid> TowerPlacementGrid::s_registration =
    engine::reflect::Register<TowerPlacementGrid>("TowerDefense::Towers::Placement::TowerPlacementGrid")
        .Field("placementTilePrefab", &TowerPlacementGrid::placementTilePrefab)
        .Field("placementTilePrefabMobile", &TowerPlacementGrid::placementTilePrefabMobile)
        .Field("dimensions", &TowerPlacementGrid::dimensions)
        .Field("gridSize", &TowerPlacementGrid::gridSize);

namespace {
// Tiles float just above the grid so that they never fight the ground for the same depth.
constexpr float kTileLift = 0.01f;
}  // namespace

void TowerPlacementGrid::CreationStep() {
    // Written as !(gridSize > 0) so that NaN is caught too. The fallback cell size of 1 keeps the
    // inverse below finite.
    if (dimensions.x < 0 || dimensions.y < 0 || !(gridSize > 0)) {
        engine::log::Error("Placement grid {} has dimensions ({}, {}) and cell size {}: it holds no cells",
                           sceneObject().path(), dimensions.x, dimensions.y, gridSize);
        dimensions = IntVector2::zero;
        gridSize = 1;
    }
    ResizeCollider();
    m_AvailableCells.assign(static_cast<std::size_t>(dimensions.x) * dimensions.y, false);
    m_InvGridSize = 1 / gridSize;
    SetUpGrid();
}

void TowerPlacementGrid::ResizeCollider() {
    auto* box = GetComponent<engine::BoxCollider>();
    if (!box) {
        engine::log::Error("Placement grid {} has no box collider: the HUD cannot find it",
                           sceneObject().path());
        return;
    }
    // The centre is half the size because the grid starts at the local origin instead of
    // surrounding it. With 4 by 3 cells of size 2, the box measures (8, 0, 6) and is centred on
    // (4, 0, 3).
    const glm::vec3 size(gridSize * dimensions.x, 0, gridSize * dimensions.y);
    box->SetSize(size);
    box->SetCenter(size * 0.5f);
}

void TowerPlacementGrid::SetUpGrid() {
    if (!placementTilePrefabMobile) return;
    engine::SceneObject& container = sceneObject().CreateChild("Container");
    container.transform().SetLocalPosition(glm::vec3(0));
    container.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    // Sized from the cell flags, which is why those are allocated before this runs.
    m_Tiles.assign(m_AvailableCells.size(), {});
    for (int y = 0; y < dimensions.y; ++y) {
        for (int x = 0; x < dimensions.x; ++x) {
            engine::SceneObject& copy = engine::CopyFromTemplate(*placementTilePrefabMobile, container);
            // A one-cell footprint gives the middle of the cell: with cell size 1, cell (2, 1)
            // lands on local (2.5, 0, 1.5). The lift is added in world space, after the transform.
            copy.transform().SetPosition(GridToWorld({x, y}, IntVector2::one) + glm::vec3(0, kTileLift, 0));
            copy.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
            auto* tile = copy.GetComponent<UI::HUD::PlacementTile>();
            if (!tile) {
                engine::log::Error("The tile template of placement grid {} has no PlacementTile",
                                   sceneObject().path());
                // The slot stays empty, so TileAt returns nullptr for this cell and occupying it
                // changes only the flag.
                continue;
            }
            m_Tiles[IndexOf(x, y)] = tile;
            tile->SetState(UI::HUD::PlacementTileState::Empty);
        }
    }
}

IntVector2 TowerPlacementGrid::WorldToGrid(const glm::vec3& worldPosition,
                                           const IntVector2& sizeOffset) const {
    // Working in local space keeps the result right for a moved or turned grid. Taking off half
    // the footprint turns the pointed-at centre into the lowest cell: at local x 3.2 with cell
    // size 1, a width of 2 gives 2.2, so cell 2, and the tower covers cells 2 and 3. The result is
    // not clamped and may lie outside the grid; Fits reports that.
    const glm::vec3 local = transform().InverseTransformPoint(worldPosition);
    // nearbyint rounds in the default mode: halves go to the even neighbour.
    const float x = local.x * m_InvGridSize - sizeOffset.x * 0.5f;
    const float y = local.z * m_InvGridSize - sizeOffset.y * 0.5f;
    return {static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y))};
}

glm::vec3 TowerPlacementGrid::GridToWorld(const IntVector2& gridPosition,
                                          const IntVector2& sizeOffset) const {
    const glm::vec3 local((gridPosition.x + sizeOffset.x * 0.5f) * gridSize, 0,
                          (gridPosition.y + sizeOffset.y * 0.5f) * gridSize);
    return transform().TransformPoint(local);
}

// Bounds come before occupancy, so a footprint that both leaves the grid and overlaps a tower is
// OutOfBounds. On a grid 5 wide, a width of 2 fits at x = 3 but not at x = 4, where 4 + 2 exceeds
// 5.
TowerFitStatus TowerPlacementGrid::Fits(const IntVector2& gridPosition, const IntVector2& size) const {
    if (size.x > dimensions.x || size.y > dimensions.y) return TowerFitStatus::OutOfBounds;
    if (gridPosition.x < 0 || gridPosition.y < 0) return TowerFitStatus::OutOfBounds;
    if (gridPosition.x + size.x > dimensions.x || gridPosition.y + size.y > dimensions.y)
        return TowerFitStatus::OutOfBounds;
    // Before creation there are no flags to index, so the grid refuses every tower instead of
    // reading past the empty vector.
    if (!ready()) return TowerFitStatus::OutOfBounds;
    for (int y = gridPosition.y; y < gridPosition.y + size.y; ++y)
        for (int x = gridPosition.x; x < gridPosition.x + size.x; ++x)
            if (m_AvailableCells[IndexOf(x, y)]) return TowerFitStatus::Overlaps;
    return TowerFitStatus::Fits;
}

void TowerPlacementGrid::CheckFootprint(const IntVector2& gridPosition, const IntVector2& size) const {
    if (size.x > dimensions.x || size.y > dimensions.y)
        throw engine::ArgumentOutOfRangeError("Given dimensions do not fit in our grid", "size");
    if (gridPosition.x < 0 || gridPosition.y < 0 || gridPosition.x + size.x > dimensions.x ||
        gridPosition.y + size.y > dimensions.y)
        throw engine::ArgumentOutOfRangeError("Given footprint is out of range of our grid", "gridPos");
}

void TowerPlacementGrid::Occupy(const IntVector2& gridPosition, const IntVector2& size) {
    SetFootprint(gridPosition, size, true);
}

void TowerPlacementGrid::Clear(const IntVector2& gridPosition, const IntVector2& size) {
    SetFootprint(gridPosition, size, false);
}

void TowerPlacementGrid::SetFootprint(const IntVector2& gridPosition, const IntVector2& size, bool occupied) {
    // Both checks run before the first write, so a call that throws leaves no footprint half
    // changed.
    CheckFootprint(gridPosition, size);
    if (!ready())
        throw engine::InvalidOperationError("Placement grid " + sceneObject().path() + " is not set up yet");
    const auto look = occupied ? UI::HUD::PlacementTileState::Filled : UI::HUD::PlacementTileState::Empty;
    for (int y = gridPosition.y; y < gridPosition.y + size.y; ++y) {
        for (int x = gridPosition.x; x < gridPosition.x + size.x; ++x) {
            // The old value is not looked at: clearing a footprint frees its cells whichever tower
            // occupied them.
            m_AvailableCells[IndexOf(x, y)] = occupied;
            if (UI::HUD::PlacementTile* tile = TileAt({x, y})) tile->SetState(look);
        }
    }
}

UI::HUD::PlacementTile* TowerPlacementGrid::TileAt(const IntVector2& cell) const {
    if (m_Tiles.empty() || cell.x < 0 || cell.y < 0 || cell.x >= dimensions.x || cell.y >= dimensions.y)
        return nullptr;
    return m_Tiles[IndexOf(cell.x, cell.y)].get();
}

}  // namespace TowerDefense::Towers::Placement
