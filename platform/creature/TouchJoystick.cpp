/*
 * Turns one pointer's press, drag and release into a direction at most 1 long, and short presses
 * into taps. Drags are measured in screen pixels from the press point, while the knob is placed in
 * canvas units, so only the former needs the canvas scale. A release first centres the stick and
 * then decides whether the press was a tap.
 */
#include "platform/creature/TouchJoystick.h"

#include <glm/geometric.hpp>

#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"

namespace platform {

namespace {
const auto registration = engine::reflect::Register<TouchJoystick>("TouchJoystick")
                              .Field("radius", &TouchJoystick::radius)
                              .Field("knob", &TouchJoystick::knob)
                              .Field("doubleTapSeconds", &TouchJoystick::doubleTapSeconds)
                              .Field("onDoubleTapLeft", &TouchJoystick::onDoubleTapLeft)
                              .Field("onDoubleTapRight", &TouchJoystick::onDoubleTapRight);

// A press that moves less than this part of a full deflection before it is let go is a tap.
constexpr float kTapSlop = 0.25f;
}  // namespace

// With a radius of 80 and a canvas scale of 2, a full deflection takes 160 pixels. The result
// divides drags, so a radius of zero or less counts as 1.
float TouchJoystick::FullDeflection() const {
    const engine::Canvas* canvas = sceneObject().GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return (radius > 0 ? radius : 1.0f) * scale;
}

void TouchJoystick::SetDirection(glm::vec2 direction) {
    m_direction = direction;
    if (engine::SceneObject* shown = knob.get())
        shown->transform().SetLocalPosition({direction * (radius > 0 ? radius : 1.0f), 0.0f});
}

void TouchJoystick::OnPointerDown(const engine::PointerEvent&) {
    m_held = true;
    SetDirection(glm::vec2(0.0f));
}

void TouchJoystick::OnDrag(const engine::PointerEvent& event) {
    // Disabling the stick in the middle of a drag clears the held flag, and the rest of that drag
    // is then ignored.
    if (!m_held) return;
    glm::vec2 deflection = (event.position - event.pressPosition) / FullDeflection();
    const float length = glm::length(deflection);
    // Only longer drags are scaled down, so shorter ones keep their analogue strength: 240 pixels
    // of 160 give 1.5, cut to 1, while 80 give 0.5.
    if (length > 1.0f) deflection /= length;
    SetDirection(deflection);
}

void TouchJoystick::OnPointerUp(const engine::PointerEvent& event) {
    m_held = false;
    SetDirection(glm::vec2(0.0f));
    if (glm::length(event.position - event.pressPosition) < kTapSlop * FullDeflection())
        Tapped(event.pressPosition);
}

void TouchJoystick::Tapped(glm::vec2 pressed) {
    const engine::ScreenRect* rect = GetComponent<engine::ScreenRect>();
    // Without a screen rectangle the press is its own centre, and the tap counts as right.
    const float centre = rect ? rect->screenRect().center().x : pressed.x;
    const int side = pressed.x < centre ? -1 : 1;
    const double now = engine::Time::Now().unscaledTime();
    if (side == m_lastTapSide && now - m_lastTapTime <= doubleTapSeconds) {
        // Forgetting the side makes a third quick tap the start of a new pair instead of a second
        // double tap.
        m_lastTapSide = 0;
        (side < 0 ? onDoubleTapLeft : onDoubleTapRight).Invoke();
        return;
    }
    m_lastTapSide = side;
    m_lastTapTime = now;
}

void TouchJoystick::DisableStep() {
    m_held = false;
    m_lastTapSide = 0;
    SetDirection(glm::vec2(0.0f));
}

}  // namespace platform
