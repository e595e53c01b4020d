#pragma once
// An on-screen joystick for touch screens: a widget (with a screen rectangle and a graphic the pointer can
// hit) that the player presses and drags. Its direction is the drag from the press point, as a fraction of
// `radius`, at most 1 long; it returns to zero when the pointer lets go.
#include <glm/vec2.hpp>

#include "engine/object/Component.h"
#include "engine/ui/PointerHandler.h"

namespace platform {

class TouchJoystick : public engine::Component, public engine::PointerHandler {
public:
    // Canvas units of drag for a full deflection. [Limit: > 0] else 1
    float radius = 80.0f;

    glm::vec2 direction() const { return m_direction; }
    bool held() const { return m_held; }

    std::uint32_t pointerEvents() const override { return engine::kPointerDownUp | engine::kPointerDrag; }
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

protected:
    void DisableStep() override;

private:
    void Deflect(glm::vec2 pressed, glm::vec2 now);

    glm::vec2 m_direction{0.0f};
    bool m_held = false;
};

}  // namespace platform
