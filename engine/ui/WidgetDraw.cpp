/*
 * Turns a widget's requests into drawing records for the object being drawn. Begin sets the
 * object, rectangle, scale and control that later calls rely on, so it must come before Add, which
 * dereferences the object. AddRect and AddText drop what could not be seen and pass the rest to
 * Add.
 */
#include "engine/ui/WidgetDraw.h"

#include <algorithm>

#include "engine/ui/Selectable.h"

namespace engine {

Color Scaled(const Color& color, float light, float alpha) {
    // Alpha has no cap here. A light of 1.18 turns (0.95, 0.72, 0.2) into (1, 0.85, 0.236): red
    // would reach 1.121 and stops at 1.
    return {std::min(1.0f, color.r * light), std::min(1.0f, color.g * light), std::min(1.0f, color.b * light),
            color.a * alpha};
}

Color Tinted(const Color& color, const Color& tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

void WidgetDrawContext::Begin(const SceneObject& object, const Rect& rect, float scale,
                              const Selectable* control) {
    m_object = &object;
    m_rect = rect;
    m_scale = scale;
    m_control = control;
}

Color WidgetDrawContext::Look(const Color& color) const {
    if (!m_control) return color;
    // The order decides which state wins: disabled over pressed, pressed over hovered.
    if (!m_control->IsInteractable()) return Scaled(color, 0.6f, 0.55f);
    if (m_control->pressed()) return Scaled(color, 0.72f);
    if (m_control->hovered()) return Scaled(color, 1.18f);
    return color;
}

void WidgetDrawContext::AddRect(const Rect& rect, const Color& color) {
    if (color.a <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return;
    Add(UiDraw::Kind::Rect, rect, color);
}

void WidgetDrawContext::AddText(const Rect& rect, const Color& color, const std::string& text,
                                float pixelSize, TextAlignment alignment, bool richText) {
    if (text.empty() || color.a <= 0 || pixelSize < 1) return;
    UiDraw& draw = Add(UiDraw::Kind::Text, rect, color);
    draw.text.assign(text);
    draw.pixelSize = pixelSize;
    draw.alignment = alignment;
    draw.richText = richText;
}

UiDraw& WidgetDrawContext::Add(UiDraw::Kind kind, const Rect& rect, const Color& color) {
    return m_records.AddUi(kind, *m_object, rect, color);
}

}  // namespace engine
