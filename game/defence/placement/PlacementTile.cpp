/*
 * Remembers whether a tile is filled or empty and recolours its shape to match.
 */
#include "game/defence/placement/PlacementTile.h"

namespace TowerDefense::UI::HUD {

const engine::reflect::Register<PlacementTile> PlacementTile::s_registration =
    engine::reflect::Register<PlacementTile>("TowerDefense::UI::HUD::PlacementTile")
        .Field("emptyMaterial", &PlacementTile::emptyMaterial)
        .Field("filledMaterial", &PlacementTile::filledMaterial)
        .Field("tileRenderer", &PlacementTile::tileRenderer);

void PlacementTile::SetState(PlacementTileState newState) {
    // Stored before the renderer check, so state() is right even for a tile that draws nothing.
    m_State = newState;
    if (!tileRenderer) return;
    tileRenderer->color = newState == PlacementTileState::Empty ? emptyMaterial : filledMaterial;
}

}  // namespace TowerDefense::UI::HUD
