#pragma once
// An on-screen joystick for touch screens: a widget (with a screen rectangle and a graphic the pointer can
// hit) that the player presses and drags. Its direction is the drag from the press point, as a fraction of
// `radius`, at most 1 long; it returns to zero when the pointer lets go. Its knob follows the drag. Two
// quick taps on one side of its centre raise that side's event (the dragon's dodges).
#include <glm/vec2.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/ui/PointerHandler.h"

namespace platform {

class TouchJoystick : public engine::Component, public engine::PointerHandler {
public:
    // Canvas units of drag for a full deflection. [Limit: > 0] else 1
    float radius = 80.0f;
    // Shown where the drag points, at most `radius` from the centre; back in the centre when let go.
    engine::Ref<engine::SceneObject> knob;
    // Seconds of unscaled time from one tap to the next that make a double tap.
    float doubleTapSeconds = 0.4f;
    engine::EventList<> onDoubleTapLeft;
    engine::EventList<> onDoubleTapRight;

    glm::vec2 direction() const { return m_direction; }
    bool held() const { return m_held; }

    std::uint32_t pointerEvents() const override { return engine::kPointerDownUp | engine::kPointerDrag; }
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

protected:
    void DisableStep() override;

private:
    // Screen pixels of a full deflection.
    float FullDeflection() const;
    void SetDirection(glm::vec2 direction);
    // A press let go without a drag: a tap on the side of the centre it was pressed on.
    void Tapped(glm::vec2 pressed);

    glm::vec2 m_direction{0.0f};
    bool m_held = false;
    // Side (-1 left, 1 right, 0 none) and unscaled time of the last tap.
    int m_lastTapSide = 0;
    double m_lastTapTime = 0;
};

}  // namespace platform
