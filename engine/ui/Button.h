#pragma once
// A button: a click of the player (press and release over it) runs its click event list, when it is
// interactable.
#include "engine/reflect/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    EventList<> onClick;

    std::uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
    void OnPointerClick(const PointerEvent&) override {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace engine
