/*
 * Gives each wheel piece a text label that circles with the wheel. FirstActivation() creates the
 * labels from the pieces found on the same object, and Place() positions them from the wheel's
 * current angle, once at creation and again in every late frame step. Texts are not rebuilt, so
 * later changes to the pieces do not show.
 */
#include "platform/wheel/WheelLabels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "platform/wheel/PickerWheel.h"

namespace platform {

const engine::reflect::Register<WheelLabels> WheelLabels::s_registration =
    engine::reflect::Register<WheelLabels>("platform::WheelLabels")
        .Field("radius", &WheelLabels::radius)
        .Field("labelWidth", &WheelLabels::labelWidth)
        .Field("fontSize", &WheelLabels::fontSize)
        .Field("textColor", &WheelLabels::textColor);

void WheelLabels::FirstActivation() {
    const PickerWheel* wheel = GetComponent<PickerWheel>();
    if (!wheel) return;
    for (std::size_t i = 0; i < wheel->wheelPieces.size(); ++i) {
        const WheelPiece& piece = wheel->wheelPieces[i];
        engine::SceneObject& label = sceneObject().CreateChild("Piece" + std::to_string(i + 1));
        m_labels.emplace_back(label);
        auto& rect = label.AddComponent<engine::ScreenRect>();
        rect.size = {labelWidth, fontSize * 1.4f};
        auto& text = label.AddComponent<engine::Text>();
        text.text = std::to_string(piece.Amount) + " " + piece.Label;
        text.fontSize = fontSize;
        text.color = textColor;
        text.pointerTarget = false;
    }
    // Places the labels right away, so they do not sit together at their starting position until
    // the first late step.
    Place();
}

void WheelLabels::LateFrameStep() {
    Place();
}

void WheelLabels::Place() {
    const PickerWheel* wheel = GetComponent<PickerWheel>();
    const engine::ScreenRect* face = GetComponent<engine::ScreenRect>();
    if (!wheel || !face || m_labels.empty()) return;
    // A 300 by 200 face with radius 0.66 gives 0.66 * 0.5 * 200 = 66 units from the centre.
    const float reach = std::clamp(radius, 0.0f, 1.0f) * 0.5f * std::min(face->size.x, face->size.y);
    const float step = 360.0f / static_cast<float>(m_labels.size());
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        engine::SceneObject* label = m_labels[i].get();
        // A label that is gone leaves its slot empty, so the others keep their angles.
        if (!label) continue;
        // The wheel points at piece i when its angle is i steps: that piece is then straight up.
        const float degrees = 90.0f + wheel->angle() - step * static_cast<float>(i);
        // With 4 pieces and the wheel at 90 degrees, piece 1 gets 90 + 90 - 90 = 90, the top, and
        // piece 0 gets 180, the left.
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        label->transform().SetLocalPosition({reach * std::cos(radians), reach * std::sin(radians), 0.0f});
    }
}

}  // namespace platform
