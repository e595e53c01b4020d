/*
 * Keeps a value inside a range and turns pointer positions into values. Every path that stores a
 * value goes through Fit, but only SetValue runs the event list; range, rounding and creation
 * changes are silent. Pressing and dragging both end in SetValue through SetFromPointer.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/WidgetDraw.h"

namespace engine {

const reflect::Register<Slider> Slider::s_registration =
    reflect::Register<Slider>("Slider")
        .Base<Selectable>()
        .Field("minValue", &Slider::m_minValue)
        .Field("maxValue", &Slider::m_maxValue)
        .Field("wholeNumbers", &Slider::m_wholeNumbers)
        .Field("value", &Slider::m_value)
        .Field("onValueChanged", &Slider::onValueChanged);

void Slider::CreationStep() {
    // Content may give any numbers: bring them into shape without telling anybody.
    SetRange(m_minValue, m_maxValue);
}

// NaN and both infinities become the minimum. The clamp needs min <= max, which SetRange ensures
// by swapping.
float Slider::Fit(float value) const {
    if (!std::isfinite(value)) value = m_minValue;
    value = std::clamp(value, m_minValue, m_maxValue);
    return m_wholeNumbers ? std::round(value) : value;
}

void Slider::SetRange(float min, float max) {
    if (min > max) std::swap(min, max);
    m_minValue = min;
    m_maxValue = max;
    m_value = Fit(m_value);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    m_value = Fit(m_value);
}

void Slider::SetValue(float value) {
    const float fitted = Fit(value);
    // Compares the fitted value, so with whole numbers a drag from 2.6 to 3.2 stays at 3 and tells
    // nobody.
    if (fitted == m_value) return;
    // Stored before the event runs, so a listener that reads value() sees the new one.
    m_value = fitted;
    onValueChanged.Invoke(fitted);
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = Fit(value);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero.
    return m_maxValue > m_minValue ? (m_value - m_minValue) / (m_maxValue - m_minValue) : 0.0f;
}

void Slider::SetFromPointer(glm::vec2 screenPosition) {
    if (!IsInteractable()) return;
    const ScreenRect* rect = GetComponent<ScreenRect>();
    if (!rect) return;
    const Rect area = rect->screenRect();
    if (area.size.x <= 0) return;
    // Positions past either end stick to that end. With the area starting at 100 and 200 wide, a
    // pointer at 150 gives 0.25, which is 2.5 in a range of 0 to 10.
    const float along = std::clamp((screenPosition.x - area.min.x) / area.size.x, 0.0f, 1.0f);
    SetValue(m_minValue + along * (m_maxValue - m_minValue));
}

void Slider::OnPointerDown(const PointerEvent& event) {
    // The base call comes first, so pressed() is already up to date when change listeners run.
    Selectable::OnPointerDown(event);
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    SetFromPointer(event.position);
}

void Slider::Draw(WidgetDrawContext& context) const {
    using namespace widget_colors;
    const Rect& rect = context.rect();
    const float value = std::clamp(normalizedValue(), 0.0f, 1.0f);
    const Rect track{{rect.min.x, rect.center().y - rect.size.y * 0.2f}, {rect.size.x, rect.size.y * 0.4f}};
    context.AddRect(track, context.Look(kTrack));
    context.AddRect({track.min, {track.size.x * value, track.size.y}}, context.Look(kFill));
    // The handle is half as wide as the slider is high and centred on the value, so at either end
    // it sticks out by a quarter of the height.
    const float handle = rect.size.y;
    context.AddRect(
        {{rect.min.x + rect.size.x * value - handle * 0.25f, rect.min.y}, {handle * 0.5f, handle}},
        context.Look(kHandle));
}

}  // namespace engine
