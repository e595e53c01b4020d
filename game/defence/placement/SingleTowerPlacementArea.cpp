/*
 * A placement area reduced to one occupied flag: every position maps to the same cell, and the
 * grid position and footprint arguments are ignored throughout. Occupy and Clear both go through
 * SetOccupied, which keeps the flag and the optional tile in step.
 */
#include "game/defence/placement/SingleTowerPlacementArea.h"

#include "engine/base/Log.h"
#include "engine/reflect/TemplateCopy.h"

namespace TowerDefense::Towers::Placement {

using Core::Utilities::IntVector2;

const engine::reflect::Register<SingleTowerPlacementArea> SingleTowerPlacementArea::s_registration =
    engine::reflect::Register<SingleTowerPlacementArea>(
        "TowerDefense::Towers::Placement::SingleTowerPlacementArea")
        .Field("placementTilePrefab", &SingleTowerPlacementArea::placementTilePrefab)
        .Field("placementTilePrefabMobile", &SingleTowerPlacementArea::placementTilePrefabMobile)
        .Field("m_IsOccupied", &SingleTowerPlacementArea::m_IsOccupied);

namespace {
// The pad's tile sits a little above the pad so that the two never fight for the same depth.
constexpr glm::vec3 kTileOffset{0, 0.05f, 0};
}  // namespace

void SingleTowerPlacementArea::CreationStep() {
    if (!placementTilePrefabMobile) return;
    // The copy becomes a child of the pad, so the offset is local and the tile follows the pad.
    engine::SceneObject& copy = engine::CopyFromTemplate(*placementTilePrefabMobile, sceneObject());
    copy.transform().SetLocalPosition(kTileOffset);
    m_SpawnedTile = copy.GetComponent<UI::HUD::PlacementTile>();
    if (!m_SpawnedTile) {
        // The pad still takes towers without the tile component, since SetOccupied checks for it
        // before use.
        engine::log::Error("The tile template of placement pad {} has no PlacementTile",
                           sceneObject().path());
        return;
    }
    m_SpawnedTile->SetState(UI::HUD::PlacementTileState::Empty);
}

// Snapping any position therefore ends at the pad's own position.
IntVector2 SingleTowerPlacementArea::WorldToGrid(const glm::vec3&, const IntVector2&) const {
    return IntVector2::zero;
}

glm::vec3 SingleTowerPlacementArea::GridToWorld(const IntVector2&, const IntVector2&) const {
    return transform().position();
}

// Never answers OutOfBounds: a footprint of 3 by 3 fits a free pad as well as one of 1 by 1.
TowerFitStatus SingleTowerPlacementArea::Fits(const IntVector2&, const IntVector2&) const {
    return m_IsOccupied ? TowerFitStatus::Overlaps : TowerFitStatus::Fits;
}

void SingleTowerPlacementArea::Occupy(const IntVector2&, const IntVector2&) {
    SetOccupied(true);
}

void SingleTowerPlacementArea::Clear(const IntVector2&, const IntVector2&) {
    SetOccupied(false);
}

void SingleTowerPlacementArea::SetOccupied(bool occupied) {
    m_IsOccupied = occupied;
    if (m_SpawnedTile)
        m_SpawnedTile->SetState(occupied ? UI::HUD::PlacementTileState::Filled
                                         : UI::HUD::PlacementTileState::Empty);
}

}  // namespace TowerDefense::Towers::Placement
