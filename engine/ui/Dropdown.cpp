/*
 * Runs a list that unfolds below its box, with the chosen index kept inside the options. The first
 * click opens it as a popup of the pointer events; the next is tested against the option rows,
 * then folds it, on a row or not. Drawing and hit testing share OptionRect, so a row is hit
 * exactly where it is painted.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetDraw.h"

namespace engine {

// As a static member it can name the private m_value, which is registered directly and so bypasses
// Fit and the event.
const reflect::Register<Dropdown> Dropdown::s_registration =
    reflect::Register<Dropdown>("Dropdown")
        .Base<Selectable>()
        .Field("options", &Dropdown::options)
        .Field("fontSize", &Dropdown::fontSize)
        .Field("value", &Dropdown::m_value)
        .Field("onValueChanged", &Dropdown::onValueChanged);

// Brings a stored index into range without running the event.
void Dropdown::CreationStep() {
    m_value = Fit(m_value);
}

void Dropdown::DisableStep() {
    Selectable::DisableStep();
    Collapse();
}

int Dropdown::Fit(int index) const {
    // Without options the clamp would have an upper bound below its lower one, which std::clamp
    // does not allow.
    if (options.empty()) return -1;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
    const int fitted = Fit(index);
    if (fitted == value()) {
        // The raw index may be stale: with 4 stored and three options left, value() is already 2,
        // so SetValue(2) stores 2 silently and options added later do not bring 4 back.
        m_value = fitted;
        return;
    }
    // Stored before the event, so listeners that read value() get the new index.
    m_value = fitted;
    onValueChanged.Invoke(fitted);
}

void Dropdown::SetValueWithoutNotify(int index) {
    m_value = Fit(index);
}

void Dropdown::Expand() {
    if (m_expanded || !IsInteractable()) return;
    m_expanded = true;
    PointerEvents::Of(Engine::Current()).OpenPopup(*this);
}

void Dropdown::Collapse() {
    if (!m_expanded) return;
    m_expanded = false;
    if (Engine* engine = Engine::TryCurrent())
        if (PointerEvents* events = PointerEvents::Find(*engine)) events->ClosePopup(*this);
}

Rect Dropdown::OptionRect(int index) const {
    const ScreenRect* rect = GetComponent<ScreenRect>();
    if (!rect) return {};
    const Rect own = rect->screenRect();
    // Screen y grows upwards: a box at y 400, 40 high, puts option 0 at 360 and option 2 at 280.
    return {{own.min.x, own.min.y - own.size.y * static_cast<float>(index + 1)}, own.size};
}

Color Dropdown::OptionRowColor(int index) const {
    using namespace widget_colors;
    return index == value() ? Scaled(kOptionRow, 1.8f) : kOptionRow;
}

bool Dropdown::paintsValue() const {
    // The test for -1 also guards the options[value()] access in Draw.
    return value() >= 0 && !sceneObject().GetComponentInChildren<Text>();
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
    if (!m_expanded) {
        Expand();
        return;
    }
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (OptionRect(i).Contains(event.position)) {
            // Folded first, so listeners of the change find the list closed.
            Collapse();
            SetValue(i);
            return;
        }
    Collapse();
}

void Dropdown::Draw(WidgetDrawContext& context) const {
    if (paintsValue())
        context.AddText(context.rect(), context.Look(widget_colors::kOptionText), options[value()],
                        fontSize * context.scale(), TextAlignment::Center);
    if (m_expanded) context.DrawOverOthers(*this);
}

void Dropdown::DrawOverlay(WidgetDrawContext& context) const {
    using namespace widget_colors;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        const Rect row = OptionRect(i);
        context.AddRect(row, OptionRowColor(i));
        context.AddText(row, kOptionText, options[i], fontSize * context.scale(), TextAlignment::Center);
    }
}

}  // namespace engine
