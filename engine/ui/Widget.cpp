#include "engine/ui/Widget.h"

namespace engine {

// A widget without a look of its own (a plain button) draws nothing.
void Widget::Draw(WidgetDrawContext&) const {}
void Widget::DrawOverlay(WidgetDrawContext&) const {}

}  // namespace engine
