#pragma once
// A rectangular grid of square cells in its object's local x-z plane: cell (0, 0) starts at the local origin
// and cells grow along local +x and +z. Towers of several cells stand on it side by side. The box collider
// on the same object is sized at creation to cover the grid exactly, so the HUD's placement ray finds it.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/placement/IPlacementArea.h"
#include "game/defence/placement/PlacementTile.h"

namespace TowerDefense::Towers::Placement {

class TowerPlacementGrid : public engine::Component, public IPlacementArea {
public:
    // [opt] a second tile template, never used by the grid
    engine::Ref<engine::SceneObject> placementTilePrefab;
    // [opt] the tile template copied onto every cell; without it the grid shows no tiles
    engine::Ref<engine::SceneObject> placementTilePrefabMobile;
    // Grid size in cells. [Limit: each >= 0]
    Core::Utilities::IntVector2 dimensions;
    // Edge length of a cell in local units. [Limit: > 0]
    float gridSize = 1;

    engine::Transform& transform() const override { return Component::transform(); }
    Core::Utilities::IntVector2 WorldToGrid(const glm::vec3& worldPosition,
                                            const Core::Utilities::IntVector2& sizeOffset) const override;
    glm::vec3 GridToWorld(const Core::Utilities::IntVector2& gridPosition,
                          const Core::Utilities::IntVector2& sizeOffset) const override;
    TowerFitStatus Fits(const Core::Utilities::IntVector2& gridPosition,
                        const Core::Utilities::IntVector2& size) const override;
    // Throws ArgumentOutOfRangeError when the footprint leaves the grid; overlapping is not checked.
    void Occupy(const Core::Utilities::IntVector2& gridPosition,
                const Core::Utilities::IntVector2& size) override;
    void Clear(const Core::Utilities::IntVector2& gridPosition,
               const Core::Utilities::IntVector2& size) override;

    // The tile of a cell, or nullptr without tiles (or outside the grid).
    UI::HUD::PlacementTile* TileAt(const Core::Utilities::IntVector2& cell) const;

protected:
    void CreationStep() override;

private:
    static const engine::reflect::Register<TowerPlacementGrid> s_registration;

    void ResizeCollider();
    void SetUpGrid();
    void CheckFootprint(const Core::Utilities::IntVector2& gridPosition,
                        const Core::Utilities::IntVector2& size) const;
    void SetFootprint(const Core::Utilities::IntVector2& gridPosition,
                      const Core::Utilities::IntVector2& size, bool occupied);
    // The cells exist once the creation step ran (an inactive grid has none yet).
    bool ready() const {
        return m_AvailableCells.size() == static_cast<std::size_t>(dimensions.x) * dimensions.y;
    }
    std::size_t IndexOf(int x, int y) const { return static_cast<std::size_t>(y) * dimensions.x + x; }

    float m_InvGridSize = 1;
    // True where a cell is occupied, row by row (index y * dimensions.x + x).
    std::vector<bool> m_AvailableCells;
    // One tile per cell, in the same order; empty without a tile template.
    std::vector<engine::Ref<UI::HUD::PlacementTile>> m_Tiles;
};

}  // namespace TowerDefense::Towers::Placement
