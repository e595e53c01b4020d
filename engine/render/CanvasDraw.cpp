#include "engine/render/CanvasDraw.h"

#include "engine/base/StableSort.h"
#include "engine/object/ComponentsOf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetDraw.h"

namespace engine::render {

namespace {

// The screen rectangle of a widget's object; a widget is only drawn on an object that has one.
const ScreenRect* PlacementOf(const Widget& widget) {
    return widget.sceneObject().GetComponent<ScreenRect>();
}

}  // namespace

void CanvasDraw::Record(const std::vector<const SceneObject*>& roots, DrawList& list) {
    m_canvases.clear();
    for (const SceneObject* root : roots)
        FindCanvases(*root);
    StableSortInPlace(m_canvases.begin(), m_canvases.end(),
                      [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (const Canvas* canvas : m_canvases) {
        m_overlays.clear();
        WidgetDrawContext context(list, m_overlays);
        const float scale = canvas->scaleFactor();
        RecordWidgets(canvas->sceneObject(), scale, context);
        // Overlays may ask for more overlays; those are drawn after them.
        for (std::size_t i = 0; i < m_overlays.size(); ++i) {
            const Widget& widget = *m_overlays[i];
            const SceneObject& object = widget.sceneObject();
            context.Begin(object, PlacementOf(widget)->screenRect(), scale,
                          object.GetComponent<Selectable>());
            widget.DrawOverlay(context);
        }
    }
}

void CanvasDraw::FindCanvases(const SceneObject& object) {
    if (!object.activeSelf()) return;
    // A canvas inside another one is drawn as part of its parent's tree.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        m_canvases.push_back(canvas);
        return;
    }
    for (const auto& child : object.children())
        FindCanvases(*child);
}

void CanvasDraw::RecordWidgets(const SceneObject& object, float scale, WidgetDrawContext& context) {
    if (!object.activeSelf()) return;
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    if (const ScreenRect* placement = object.GetComponent<ScreenRect>()) {
        context.Begin(object, placement->screenRect(), scale, object.GetComponent<Selectable>());
        for (const Widget::Layer layer : {Widget::Layer::Graphic, Widget::Layer::Control})
            for (const Widget* widget : ComponentsOf<Widget>(object))
                if (widget->enabled() && widget->layer() == layer) widget->Draw(context);
    }
    for (const auto& child : object.children())
        RecordWidgets(*child, scale, context);
}

}  // namespace engine::render
