#pragma once
// A slider over a range, left (minimum) to right (maximum). The player sets it by pressing or dragging along
// it; every change of the value, by the player or by code, runs its change event list with the new value.
#include "engine/reflect/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    EventList<float> onValueChanged;

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    bool wholeNumbers() const { return m_wholeNumbers; }
    // Rounds the value at once when turned on.
    void SetWholeNumbers(bool whole);
    // [Limit: min <= max] else the two are swapped; the value is brought into the new range.
    void SetRange(float min, float max);
    float value() const { return m_value; }
    // Clamped to the range (and rounded with whole numbers); the event runs when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;

    std::uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kPointerDrag; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    // A track, its filled part up to the value and a handle at the value.
    void Draw(WidgetDrawContext& context) const override;

protected:
    void CreationStep() override;

private:
    float Fit(float value) const;
    void SetFromPointer(glm::vec2 screenPosition);

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    static const reflect::Register<Slider> s_registration;
};

}  // namespace engine
