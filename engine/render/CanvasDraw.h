#pragma once
// Records the UI: every shown canvas, lowest sort order first, each widget of its tree in tree order
// (later widgets cover earlier ones). Images are rectangles of their colour, partly filled left to right
// by their fill amount, or the shape of their named picture (see Picture.h); texts keep their alignment and
// are sized by the canvas's scale. Buttons and the other selectables look lighter while hovered, darker while
// pressed and faded while disabled; sliders show their filled part and handle, toggles a check box, dropdowns
// their chosen option and, unfolded, every option over everything else of the canvas.
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine

namespace engine::render {

class CanvasDraw {
public:
    // Appends the canvases found under `roots` to `list`.
    void Record(const std::vector<const SceneObject*>& roots, DrawList& list);

private:
    void FindCanvases(const SceneObject& object);
    void RecordWidget(const SceneObject& object, float scale, DrawList& list);

    // Kept between frames for their capacity.
    std::vector<const Canvas*> m_canvases;
    std::vector<const SceneObject*> m_popups;
};

}  // namespace engine::render
