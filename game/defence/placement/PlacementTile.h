#pragma once
// The tile under one cell of a grid or under a pad: it shows whether a tower stands there. The areas set it
// when cells are occupied or cleared; its looks are the two colours given to its shape.
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ShapeRenderer.h"

namespace TowerDefense::UI::HUD {

enum class PlacementTileState : std::int32_t { Filled = 0, Empty = 1 };

class PlacementTile : public engine::Component {
public:
    engine::Color emptyMaterial = engine::Color::White();
    engine::Color filledMaterial = engine::Color::White();
    // [opt] a tile without a renderer keeps its state and draws nothing
    engine::Ref<engine::ShapeRenderer> tileRenderer;

    void SetState(PlacementTileState newState);
    PlacementTileState state() const { return m_State; }

private:
    static const engine::reflect::Register<PlacementTile> s_registration;

    PlacementTileState m_State = PlacementTileState::Empty;
};

}  // namespace TowerDefense::UI::HUD
