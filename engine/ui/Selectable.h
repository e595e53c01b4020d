#pragma once
// What buttons, toggles, sliders and dropdowns share: whether the player can use them, the look state the
// front-end draws (hovered, pressed, disabled) and the neighbours that keyboard and controller navigation
// moves to.
#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Widget.h"

namespace engine::reflect {
template <typename T>
class Register;
}

namespace engine {

class Selectable;

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
};

class Selectable : public Widget, public PointerHandler {
public:
    bool interactable = true;
    Navigation navigation;

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && activeAndEnabled(); }
    bool hovered() const { return m_hovered; }
    bool pressed() const { return m_pressed; }
    Layer layer() const override { return Layer::Control; }

    std::uint32_t pointerEvents() const override { return kPointerEnterExit | kPointerDownUp; }
    bool acceptsPointer() const override { return IsInteractable(); }
    void OnPointerEnter(const PointerEvent&) override { m_hovered = true; }
    void OnPointerExit(const PointerEvent&) override { m_hovered = false; }
    void OnPointerDown(const PointerEvent&) override { m_pressed = IsInteractable(); }
    void OnPointerUp(const PointerEvent&) override { m_pressed = false; }

protected:
    // Subclasses that extend it call it first.
    void DisableStep() override { m_hovered = m_pressed = false; }

private:
    bool m_hovered = false;
    bool m_pressed = false;
};

}  // namespace engine
