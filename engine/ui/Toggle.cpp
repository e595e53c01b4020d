#include "engine/ui/Toggle.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

const reflect::Register<Toggle> Toggle::s_registration =
    reflect::Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::m_isOn)
        .Field("onValueChanged", &Toggle::onValueChanged);

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    m_isOn = on;
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!m_isOn);
}

}  // namespace engine
