#pragma once
// Where towers stand: a grid of cells or a single pad. Cells are whole-number pairs and sizes are tower
// footprints in cells; a placed tower occupies its cells and clears them when it leaves.
#include <glm/vec3.hpp>

#include "game/core/IntVector2.h"
#include "game/defence/placement/TowerFitStatus.h"

namespace engine {
class Transform;
}

namespace TowerDefense::Towers::Placement {

class IPlacementArea {
public:
    virtual ~IPlacementArea() = default;

    virtual engine::Transform& transform() const = 0;
    // The cell whose footprint of `sizeOffset` a world position falls on.
    virtual Core::Utilities::IntVector2 WorldToGrid(const glm::vec3& worldPosition,
                                                    const Core::Utilities::IntVector2& sizeOffset) const = 0;
    // The world centre of the footprint of `sizeOffset` at `gridPosition`.
    virtual glm::vec3 GridToWorld(const Core::Utilities::IntVector2& gridPosition,
                                  const Core::Utilities::IntVector2& sizeOffset) const = 0;
    virtual TowerFitStatus Fits(const Core::Utilities::IntVector2& gridPosition,
                                const Core::Utilities::IntVector2& size) const = 0;
    virtual void Occupy(const Core::Utilities::IntVector2& gridPosition,
                        const Core::Utilities::IntVector2& size) = 0;
    virtual void Clear(const Core::Utilities::IntVector2& gridPosition,
                       const Core::Utilities::IntVector2& size) = 0;
};

}  // namespace TowerDefense::Towers::Placement
