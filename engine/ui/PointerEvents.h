#pragma once
// Brings the pointer to the widgets: every frame, right after input is sampled, it finds the widget under
// the pointer and tells the handlers of it and its parents about entering, leaving, pressing, releasing,
// clicking (release over the handler that took the press) and dragging. One per engine, made when the first
// canvas is enabled.
//
// The widget hit is the last one drawn under the pointer: the canvas with the highest sort order first,
// then the last object in the canvas's tree order whose graphic is a pointer target. While a pop-up is open
// (an unfolded dropdown), it takes every hit.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/loop/FramePhases.h"
#include "engine/object/Ref.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class PointerHandler;
struct PointerEvent;
class SceneObject;

// The UI pointer state of one run: a subsystem of the engine, updated in the frame's input phase.
class PointerEvents {
public:
    explicit PointerEvents(Engine& engine);
    // The engine's pointer events, made (and hooked into its frame) on first use.
    static PointerEvents& Of(Engine& engine);
    // Without making one.
    static PointerEvents* Find(Engine& engine);

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // The topmost widget object under a screen position, or nullptr.
    SceneObject* HitTest(glm::vec2 screenPosition) const;
    // Whether the pointer is over a widget (as of this frame's update).
    bool pointerOverUi() const { return m_overUi; }

    // `popup` takes every hit until closed (or destroyed).
    void OpenPopup(Component& popup);
    void ClosePopup(const Component& popup);

    // One frame's update from the engine's input.
    void Update(Engine& engine);

    // Pixels the pointer must move while pressed before a drag begins.
    static constexpr float kDragThreshold = 5.0f;

private:
    void UpdateHover(SceneObject* hit, const PointerEvent& event);
    void ExitAll(const PointerEvent& event);
    void Press(SceneObject* hit, const PointerEvent& event);
    void Release(SceneObject* hit, const PointerEvent& event);

    std::vector<Ref<Canvas>> m_canvases;
    Ref<Component> m_popup;
    std::vector<Ref<Component>> m_hovered;
    std::vector<Ref<Component>> m_hoveredBefore;
    mutable std::vector<const Canvas*> m_shownCanvases;  // HitTest's scratch list
    Ref<Component> m_pressed;
    Ref<Component> m_clickTarget;
    Ref<Component> m_dragTarget;
    glm::vec2 m_pressPosition{0.0f};
    bool m_dragging = false;
    bool m_overUi = false;
    FrameHookHandle m_update;
};

// The nearest handler of `kinds` (PointerEventKind bits), from `object` up through its parents, on an
// enabled component; nullptr when there is none.
Component* FindPointerHandler(SceneObject* object, std::uint32_t kinds);

enum class PointerCall { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag };
// Hands one pointer call to `target` [opt] (a component that is a PointerHandler). A handler that throws is
// logged with its component and object, and the game goes on.
void SendPointer(Component* target, PointerCall call, const PointerEvent& event);

}  // namespace engine
