#pragma once
// Records the UI: every shown canvas, lowest sort order first, each object of its tree in tree order (later
// objects cover earlier ones). On each shown object with a screen rectangle, its enabled widgets draw
// themselves (see Widget.h): graphics first, then controls over them; widgets that unfold (dropdowns) draw
// their overlay after everything else of the canvas.
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {
class Canvas;
class SceneObject;
class Widget;
class WidgetDrawContext;
}  // namespace engine

namespace engine::render {

class CanvasDraw {
public:
    // Appends the canvases found under `roots` to `list`.
    void Record(const std::vector<const SceneObject*>& roots, DrawList& list);

private:
    void FindCanvases(const SceneObject& object);
    void RecordWidgets(const SceneObject& object, float scale, WidgetDrawContext& context);

    // Kept between frames for their capacity.
    std::vector<const Canvas*> m_canvases;
    std::vector<const Widget*> m_overlays;
};

}  // namespace engine::render
