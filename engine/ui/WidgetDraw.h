#pragma once
// What a widget draws with: the records of the frame, its object's rectangle on screen, the scale of its
// canvas, and the look state of the control on its object (hovered, pressed, disabled).
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"

namespace engine {

class SceneObject;
class Selectable;
class Widget;

// The colours of the built-in controls.
namespace widget_colors {
inline constexpr Color kTrack{0.2f, 0.2f, 0.24f, 1.0f};
inline constexpr Color kFill{0.95f, 0.72f, 0.2f, 1.0f};
inline constexpr Color kHandle{0.97f, 0.97f, 0.97f, 1.0f};
inline constexpr Color kOptionRow{0.16f, 0.16f, 0.2f, 0.96f};
inline constexpr Color kOptionText = Color::White();
}  // namespace widget_colors

// `color` with its red, green and blue multiplied by `light` (at most 1) and its alpha by `alpha`.
Color Scaled(const Color& color, float light, float alpha = 1.0f);
// `color` multiplied channel by channel with `tint`.
Color Tinted(const Color& color, const Color& tint);

class WidgetDrawContext {
public:
    // `overlays` collects the widgets that draw over the rest of the canvas; kept by the caller.
    WidgetDrawContext(UiRecords& records, std::vector<const Widget*>& overlays)
        : m_records(records), m_overlays(overlays) {}

    // Moves the context to a widget's object (called by the renderer before each object's widgets).
    void Begin(const SceneObject& object, const Rect& rect, float scale, const Selectable* control);

    const SceneObject& object() const { return *m_object; }
    // The object's rectangle on screen, in pixels.
    const Rect& rect() const { return m_rect; }
    // Canvas units to pixels.
    float scale() const { return m_scale; }
    // `color` as the object's control shows it now: lighter while hovered, darker while pressed, faded
    // while disabled; unchanged without a control.
    Color Look(const Color& color) const;

    // A rectangle of `color`; nothing when it is empty or clear.
    void AddRect(const Rect& rect, const Color& color);
    // `text` inside `rect`, `pixelSize` high; nothing when empty, clear or under a pixel. `richText`: its
    // tags are markup.
    void AddText(const Rect& rect, const Color& color, const std::string& text, float pixelSize,
                 TextAlignment alignment, bool richText = false);
    // A record for shapes and other elements the helpers above do not make.
    UiDraw& Add(UiDraw::Kind kind, const Rect& rect, const Color& color);
    // `widget` draws again with DrawOverlay once the whole canvas is drawn.
    void DrawOverOthers(const Widget& widget) { m_overlays.push_back(&widget); }

private:
    UiRecords& m_records;
    std::vector<const Widget*>& m_overlays;
    const SceneObject* m_object = nullptr;
    Rect m_rect;
    float m_scale = 1.0f;
    const Selectable* m_control = nullptr;
};

}  // namespace engine
