/*
 * Flips and draws an on/off value; clicks and code share SetIsOn, which runs the event list.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/WidgetDraw.h"

namespace engine {

const reflect::Register<Toggle> Toggle::s_registration =
    reflect::Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::m_isOn)
        .Field("onValueChanged", &Toggle::onValueChanged);

void Toggle::SetIsOn(bool on) {
    // Setting the same value again is silent, so a listener may write it back without starting a
    // loop.
    if (on == m_isOn) return;
    m_isOn = on;
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    // Only clicks are blocked while not interactable; code can still call SetIsOn.
    if (IsInteractable()) SetIsOn(!m_isOn);
}

void Toggle::Draw(WidgetDrawContext& context) const {
    using namespace widget_colors;
    const Rect& rect = context.rect();
    const float side = std::min(rect.size.x, rect.size.y);
    const Rect box{{rect.min.x, rect.center().y - side * 0.5f}, {side, side}};
    context.AddRect(box, context.Look(kTrack));
    if (m_isOn) {
        // A box side of 20 gives an inset of 4 and a 12x12 mark.
        const float inset = side * 0.2f;
        context.AddRect({box.min + inset, box.size - 2 * inset}, context.Look(kFill));
    }
}

}  // namespace engine
