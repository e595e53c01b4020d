#pragma once
// A pad that holds one tower, whatever its footprint: it has the one cell (0, 0), at the pad's position.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/placement/IPlacementArea.h"
#include "game/defence/placement/PlacementTile.h"

namespace TowerDefense::Towers::Placement {

class SingleTowerPlacementArea : public engine::Component, public IPlacementArea {
public:
    // [opt] a second tile template, never used by the pad
    engine::Ref<engine::SceneObject> placementTilePrefab;
    // [opt] the tile template shown under the pad
    engine::Ref<engine::SceneObject> placementTilePrefabMobile;

    engine::Transform& transform() const override { return Component::transform(); }
    Core::Utilities::IntVector2 WorldToGrid(const glm::vec3& worldPosition,
                                            const Core::Utilities::IntVector2& sizeOffset) const override;
    glm::vec3 GridToWorld(const Core::Utilities::IntVector2& gridPosition,
                          const Core::Utilities::IntVector2& sizeOffset) const override;
    TowerFitStatus Fits(const Core::Utilities::IntVector2& gridPosition,
                        const Core::Utilities::IntVector2& size) const override;
    void Occupy(const Core::Utilities::IntVector2& gridPosition,
                const Core::Utilities::IntVector2& size) override;
    void Clear(const Core::Utilities::IntVector2& gridPosition,
               const Core::Utilities::IntVector2& size) override;

    UI::HUD::PlacementTile* tile() const { return m_SpawnedTile.get(); }
    bool isOccupied() const { return m_IsOccupied; }

protected:
    void CreationStep() override;

private:
    static const engine::reflect::Register<SingleTowerPlacementArea> s_registration;

    void SetOccupied(bool occupied);

    engine::Ref<UI::HUD::PlacementTile> m_SpawnedTile;
    bool m_IsOccupied = false;
};

}  // namespace TowerDefense::Towers::Placement
