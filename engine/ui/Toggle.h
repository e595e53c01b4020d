#pragma once
// An on/off switch. A click of the player flips it; every change of the value, by the player or by code,
// runs its change event list with the new value.
#include "engine/reflect/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    EventList<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { m_isOn = on; }

    std::uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
    void OnPointerClick(const PointerEvent&) override;
    // A check box, filled while on.
    void Draw(WidgetDrawContext& context) const override;

private:
    bool m_isOn = true;
    static const reflect::Register<Toggle> s_registration;
};

}  // namespace engine
