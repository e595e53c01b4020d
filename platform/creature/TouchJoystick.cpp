#include "platform/creature/TouchJoystick.h"

#include <glm/geometric.hpp>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace platform {

namespace {
const auto registration =
    engine::reflect::Register<TouchJoystick>("TouchJoystick").Field("radius", &TouchJoystick::radius);
}

void TouchJoystick::Deflect(glm::vec2 pressed, glm::vec2 now) {
    const engine::Canvas* canvas = sceneObject().GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const float full = (radius > 0 ? radius : 1.0f) * scale;
    glm::vec2 deflection = (now - pressed) / full;
    const float length = glm::length(deflection);
    if (length > 1.0f) deflection /= length;
    m_direction = deflection;
}

void TouchJoystick::OnPointerDown(const engine::PointerEvent&) {
    m_held = true;
    m_direction = glm::vec2(0.0f);
}

void TouchJoystick::OnDrag(const engine::PointerEvent& event) {
    if (m_held) Deflect(event.pressPosition, event.position);
}

void TouchJoystick::OnPointerUp(const engine::PointerEvent&) {
    m_held = false;
    m_direction = glm::vec2(0.0f);
}

void TouchJoystick::DisableStep() {
    m_held = false;
    m_direction = glm::vec2(0.0f);
}

}  // namespace platform
