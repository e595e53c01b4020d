#pragma once
// A pointer of the defence HUD: what the input gives (a finger, a mouse button or the bare mouse cursor, with
// its screen position) and what the HUD works out from it: the camera ray through it, whether it is over a
// UI element, and the placement hit once a placement ray has been cast.
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/physics/PhysicsQueries.h"
#include "engine/render/Camera.h"

namespace TowerDefense::UI::HUD {

struct PointerInfo {
    enum class Kind : std::int32_t { Touch = 0, MouseButton = 1, MouseCursor = 2 };
    Kind kind = Kind::MouseCursor;
    // Screen pixels, origin at the bottom left.
    glm::vec2 currentPosition{0.0f};
    // The touch id of a finger, the button of a mouse button (0 = left); unused for the cursor.
    int id = 0;
};

struct UIPointer {
    PointerInfo pointer;
    engine::Ray ray;
    std::optional<engine::RaycastHit> raycast;
    bool overUI = false;
};

}  // namespace TowerDefense::UI::HUD
