#pragma once
// What a widget does when the pointer enters, leaves, presses, releases, clicks or drags it. Components that
// take the pointer derive from Component and from this. The pointer goes to the object it hits, or to the
// nearest object above it whose handler answers that kind of event (see PointerEvents).
#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

struct PointerEvent {
    int pointerId = 0;
    // Screen pixels.
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
};

enum PointerEventKind : std::uint32_t {
    kPointerEnterExit = 1u << 0,
    kPointerDownUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerDrag = 1u << 3,
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // The PointerEventKind bits this handler answers.
    virtual std::uint32_t pointerEvents() const = 0;
    // Whether a player could use the widget now (a button that is not interactable cannot be clicked).
    virtual bool acceptsPointer() const { return true; }

    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
