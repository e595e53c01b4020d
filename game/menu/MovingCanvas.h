#pragma once
// A screen-space panel that follows a screen position (the placement confirmation buttons of a defence
// level, a question popped up beside the button that asked it) and is kept on screen: its centre never comes
// closer to an edge than half its size. The panel's object is placed from its parent's lower-left corner
// (anchors at 0, 0), so that screen pixels map to its position through the canvas's scale.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/object/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"

namespace TowerDefense::UI {

class MovingCanvas : public engine::Component {
public:
    engine::Ref<engine::ScreenRect> content;
    // Pixels added to the followed position.
    glm::vec2 offset{0.0f};

    bool canvasEnabled();
    void SetCanvasEnabled(bool enabled);
    // Moves the panel to `position` (screen pixels; z kept) plus the offset, then back inside the screen.
    void TryMove(const glm::vec3& position);
    // Moves the panel to the centre of `anchor`'s widget (plus the offset), then shows it. Logged and
    // left hidden when `anchor` has no widget rectangle.
    void ShowBeside(engine::SceneObject* anchor);

protected:
    void CreationStep() override;

private:
    engine::Canvas* canvas();

    engine::Ref<engine::Canvas> m_Canvas;
};

}  // namespace TowerDefense::UI
