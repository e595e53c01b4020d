#pragma once
// A component that draws itself on a canvas: graphics (images, texts) and controls (buttons, sliders,
// toggles, dropdowns) alike. A new kind of widget overrides Draw and needs nothing of the renderer.
#include "engine/object/Component.h"

namespace engine {

class WidgetDrawContext;

class Widget : public Component {
public:
    // Graphics of an object are drawn first, then its controls over them.
    enum class Layer { Graphic, Control };
    virtual Layer layer() const { return Layer::Graphic; }

    // Appends this frame's look of the widget to the context's records. Called while the widget is
    // enabled on a shown object that has a screen rectangle; allocates nothing in steady play.
    virtual void Draw(WidgetDrawContext& context) const;
    // Drawn after everything else of the canvas, for widgets that asked for it while drawing (an unfolded
    // list of options).
    virtual void DrawOverlay(WidgetDrawContext& context) const;
};

}  // namespace engine
