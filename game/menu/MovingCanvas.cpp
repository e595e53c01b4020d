/*
 * Places a panel at a screen position and switches its canvas on and off. TryMove measures the
 * content rectangle, works in screen pixels and converts to canvas units at the end. ShowBeside
 * takes the position from another widget and goes through TryMove before it enables the canvas,
 * which CreationStep has switched off.
 */
#include "game/menu/MovingCanvas.h"

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::UI {

engine::Canvas* MovingCanvas::canvas() {
    // Looked up on first use and then kept; while the object has no canvas the reference stays
    // empty and the lookup is repeated at the next call.
    if (!m_Canvas) m_Canvas = GetComponent<engine::Canvas>();
    return m_Canvas.get();
}

bool MovingCanvas::canvasEnabled() {
    engine::Canvas* own = canvas();
    return own && own->enabled();
}

void MovingCanvas::SetCanvasEnabled(bool enabled) {
    if (engine::Canvas* own = canvas()) own->SetEnabled(enabled);
}

void MovingCanvas::CreationStep() {
    engine::Component::CreationStep();
    SetCanvasEnabled(false);
}

void MovingCanvas::TryMove(const glm::vec3& position) {
    engine::ScreenRect* panel = content.get();
    if (!panel) {
        engine::log::Error("[UI] Moving panel '{}' has no content to move", sceneObject().path());
        return;
    }
    const glm::vec2 size = panel->screenRect().size;
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 screen = engine::Engine::Current().input().screenSize();
    const glm::vec2 min{position.x + offset.x, position.y + offset.y};
    float x = min.x;
    float y = min.y;
    // The position is treated as the panel's centre here: a panel 200 pixels wide followed to x =
    // 30 is moved to 100, so that its left edge meets the screen's.
    if (min.x < half.x) x = half.x;
    if (min.x + size.x > screen.x - half.x) x = screen.x - half.x;
    if (min.y < half.y) y = half.y;
    if (min.y + size.y > screen.y - half.y) y = screen.y - half.y;
    const engine::Canvas* owner = panel->canvas();
    const float scale = owner ? owner->scaleFactor() : 1.0f;
    // Local positions are in canvas units, so pixels are divided by the scale: 640 pixels at a
    // scale of 2 become 320. Without an owning canvas the scale is 1. It is this component's own
    // object that moves, not content.
    transform().SetLocalPosition({x / scale, y / scale, position.z});
}

void MovingCanvas::ShowBeside(engine::SceneObject* anchor) {
    const engine::ScreenRect* widget = anchor ? anchor->GetComponent<engine::ScreenRect>() : nullptr;
    if (!widget) {
        engine::log::Error("[UI] Moving panel '{}' has no widget to show beside", sceneObject().path());
        return;
    }
    const glm::vec2 at = widget->screenRect().center();
    // Moved before the canvas is enabled, so the panel doesn't appear at its old place first.
    // Passing the current local z leaves the depth unchanged.
    TryMove({at.x, at.y, transform().localPosition().z});
    SetCanvasEnabled(true);
}

namespace {
const auto registration = engine::reflect::Register<MovingCanvas>("TowerDefense::UI::MovingCanvas")
                              .Field("content", &MovingCanvas::content)
                              .Field("offset", &MovingCanvas::offset)
                              .Operation("SetCanvasEnabled", &MovingCanvas::SetCanvasEnabled)
                              .Operation("ShowBeside", &MovingCanvas::ShowBeside);
}  // namespace

}  // namespace TowerDefense::UI
