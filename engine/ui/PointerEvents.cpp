/*
 * Turns the pointer's state into calls on widgets once per frame, in the Input phase. HitTest
 * finds the topmost object under the pointer, and the search for handlers climbs from there
 * through its parents, so a graphic inside a button reaches the button. Press remembers who took
 * the pointer; later frames send drags to that component wherever the pointer goes, and Release
 * ends the gesture. Targets are held as Refs between frames, because widgets can be destroyed in
 * the meantime.
 */
#include "engine/ui/PointerEvents.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/base/StableSort.h"
#include "engine/loop/Engine.h"
#include "engine/object/ComponentsOf.h"
#include "engine/object/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

namespace {
// Handlers of `kinds` on enabled components, from `object` up through its parents, nearest first, until
// `visit` returns false.
template <typename F>
void VisitHandlersUp(SceneObject* object, std::uint32_t kinds, F&& visit) {
    // A null `object` visits nothing, which is how a pointer over empty space comes to have no
    // handlers.
    for (SceneObject* o = object; o; o = o->parent())
        for (const auto& component : o->components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && component->alive() && component->enabled() && (handler->pointerEvents() & kinds))
                if (!visit(*component)) return;
        }
}

bool IsPointerTarget(const SceneObject& object) {
    // One enabled graphic that is a target is enough, even if others on the same object are not.
    for (const Graphic* graphic : ComponentsOf<Graphic>(object))
        if (graphic->pointerTarget && graphic->enabled()) return true;
    return false;
}

// Last object in tree order under `point`; nested canvases that are hidden hide their tree.
void HitInTree(const SceneObject& object, glm::vec2 point, const SceneObject*& hit) {
    if (!object.activeSelf()) return;
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    // A miss does not end the walk: children may reach beyond their parent's rectangle and are
    // tested on their own. They come after their parent and overwrite `hit`, so the deepest and
    // latest match wins.
    if (IsPointerTarget(object))
        if (const ScreenRect* rect = object.GetComponent<ScreenRect>();
            rect && rect->screenRect().Contains(point))
            hit = &object;
    for (const auto& child : object.children())
        HitInTree(*child, point, hit);
}
}  // namespace

// Stops at the nearest handler of any of the given kinds; null when there is none.
Component* FindPointerHandler(SceneObject* object, std::uint32_t kinds) {
    Component* found = nullptr;
    VisitHandlersUp(object, kinds, [&](Component& c) {
        found = &c;
        return false;
    });
    return found;
}

// Accepts null and components that are no longer alive, so callers can pass what a Ref gives
// without testing it.
void SendPointer(Component* target, PointerCall call, const PointerEvent& event) {
    auto* handler = dynamic_cast<PointerHandler*>(target);
    if (!handler || !target->alive()) return;
    Lifecycle::Guard(*target, "pointer event", [&] {
        switch (call) {
            case PointerCall::Enter:
                return handler->OnPointerEnter(event);
            case PointerCall::Exit:
                return handler->OnPointerExit(event);
            case PointerCall::Down:
                return handler->OnPointerDown(event);
            case PointerCall::Up:
                return handler->OnPointerUp(event);
            case PointerCall::Click:
                return handler->OnPointerClick(event);
            case PointerCall::BeginDrag:
                return handler->OnBeginDrag(event);
            case PointerCall::Drag:
                return handler->OnDrag(event);
            case PointerCall::EndDrag:
                return handler->OnEndDrag(event);
        }
    });
}

// The hook calls back into this object and keeps a reference to the engine, so neither may go away
// while it is registered.
PointerEvents::PointerEvents(Engine& engine)
    : m_update(engine.AddFrameHook(FramePhase::Input, [this, &engine] { Update(engine); })) {}

PointerEvents* PointerEvents::Find(Engine& engine) {
    return engine.findSubsystem<PointerEvents>();
}

PointerEvents& PointerEvents::Of(Engine& engine) {
    return engine.subsystem<PointerEvents>();
}

void PointerEvents::AddCanvas(Canvas& canvas) {
    // A canvas already in the list keeps its place, and with it its rank among canvases of equal
    // order.
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end())
        m_canvases.emplace_back(canvas);
}

void PointerEvents::RemoveCanvas(Canvas& canvas) {
    // Also clears out entries whose canvas no longer exists.
    std::erase_if(m_canvases, [&](const Ref<Canvas>& c) { return c.identity() == &canvas || !c; });
}

void PointerEvents::OpenPopup(Component& popup) {
    // There is room for one popup: opening a second replaces the first.
    m_popup = popup;
}

void PointerEvents::ClosePopup(const Component& popup) {
    // Ignores a popup that has already been replaced, so its late closing does not shut the newer
    // one.
    if (m_popup.identity() == &popup) m_popup.reset();
}

SceneObject* PointerEvents::HitTest(glm::vec2 point) const {
    // An open popup takes the pointer everywhere: `point` is not looked at, so presses outside its
    // rectangle reach it too.
    if (Component* popup = m_popup.get(); popup && popup->activeAndEnabled()) return &popup->sceneObject();
    // Highest order first; among equals the one enabled last is on top.
    std::vector<const Canvas*>& shown = m_shownCanvases;
    shown.clear();
    // Goes backwards so that the latest canvas comes first, and the stable sort keeps that among
    // equals. Canvases added as C (order 1), A (0), B (0) are listed as B, A, C and sorted to C,
    // B, A.
    for (auto it = m_canvases.rbegin(); it != m_canvases.rend(); ++it)
        if (const Canvas* canvas = it->get(); canvas && canvas->shown()) shown.push_back(canvas);
    StableSortInPlace(shown.begin(), shown.end(),
                      [](const Canvas* a, const Canvas* b) { return a->sortOrder > b->sortOrder; });
    for (const Canvas* canvas : shown) {
        // Canvases nested in a shown canvas are walked with it.
        const SceneObject& object = canvas->sceneObject();
        if (object.parent() && object.parent()->GetComponentInParent<Canvas>()) continue;
        const SceneObject* hit = nullptr;
        HitInTree(object, point, hit);
        // The first canvas with a hit decides; those beneath it are not searched.
        if (hit) return const_cast<SceneObject*>(hit);
    }
    return nullptr;
}

void PointerEvents::Update(Engine& engine) {
    const Input& input = engine.input();
    PointerEvent event{input.pointerId(), input.pointerPosition(), input.pointerDelta(), m_pressPosition};
    if (!input.pointerPresent()) {
        // Without a pointer nothing can stay hovered, so the widgets hovered until now get their
        // Exit.
        ExitAll(event);
        m_overUi = false;
        return;
    }
    SceneObject* hit = HitTest(event.position);
    m_overUi = hit != nullptr;
    UpdateHover(hit, event);

    // Press, drag and release are handled in this order, so a quick tap that goes down and up
    // within one frame still gives Down, Up and Click.
    if (input.pointerWentDown()) {
        m_pressPosition = event.position;
        // The event was filled with the position of the previous press and has to be corrected
        // before Press sends it.
        event.pressPosition = event.position;
        Press(hit, event);
    }
    if (input.pointerHeld() && m_dragTarget) {
        const glm::vec2 moved = event.position - m_pressPosition;
        // Compares squared lengths, which avoids a root. The distance is measured from the press,
        // so slow movement adds up over frames until the drag starts.
        if (!m_dragging && glm::dot(moved, moved) >= kDragThreshold * kDragThreshold) {
            m_dragging = true;
            SendPointer(m_dragTarget.get(), PointerCall::BeginDrag, event);
        }
        // Also runs in the frame that began the drag, so BeginDrag is followed at once by a Drag
        // if the pointer moved in that frame.
        if (m_dragging && event.delta != glm::vec2(0.0f))
            SendPointer(m_dragTarget.get(), PointerCall::Drag, event);
    }
    if (input.pointerWentUp()) Release(hit, event);
}

void PointerEvents::UpdateHover(SceneObject* hit, const PointerEvent& event) {
    // The two lists swap roles every frame, so steady hovering allocates nothing.
    m_hoveredBefore.swap(m_hovered);
    m_hovered.clear();
    // Returning true collects the whole chain of parents, so a panel stays hovered while the
    // pointer is over a button inside it.
    VisitHandlersUp(hit, kPointerEnterExit, [&](Component& c) {
        m_hovered.emplace_back(c);
        return true;
    });
    // Exits are sent before enters. Moving from button A to button B on one panel sends Exit to A
    // and Enter to B, and nothing to the panel, which is in both lists.
    for (const Ref<Component>& ref : m_hoveredBefore)
        if (std::find(m_hovered.begin(), m_hovered.end(), ref) == m_hovered.end())
            SendPointer(ref.get(), PointerCall::Exit, event);
    for (const Ref<Component>& ref : m_hovered)
        if (std::find(m_hoveredBefore.begin(), m_hoveredBefore.end(), ref) == m_hoveredBefore.end())
            SendPointer(ref.get(), PointerCall::Enter, event);
}

void PointerEvents::ExitAll(const PointerEvent& event) {
    // A null hit leaves the new list empty, so each component hovered before is exited and none
    // entered.
    UpdateHover(nullptr, event);
}

void PointerEvents::Press(SceneObject* hit, const PointerEvent& event) {
    // The three targets are looked up separately and can be different components, as with a button
    // inside a scrolling list: the button takes the click and the list the drag.
    m_pressed = FindPointerHandler(hit, kPointerDownUp);
    m_clickTarget = FindPointerHandler(hit, kPointerClick);
    m_dragTarget = FindPointerHandler(hit, kPointerDrag);
    m_dragging = false;
    SendPointer(m_pressed.get(), PointerCall::Down, event);
}

void PointerEvents::Release(SceneObject* hit, const PointerEvent& event) {
    // The fields are emptied before anything is sent, so handlers run with the gesture already
    // over.
    const Ref<Component> pressed = std::exchange(m_pressed, {});
    const Ref<Component> clickTarget = std::exchange(m_clickTarget, {});
    const Ref<Component> dragTarget = std::exchange(m_dragTarget, {});
    const bool dragging = std::exchange(m_dragging, false);
    SendPointer(pressed.get(), PointerCall::Up, event);
    // Clicks only if the release leads to the same handler as the press, so sliding off a button
    // cancels its click. The first test keeps two missing handlers from counting as a match.
    if (clickTarget && clickTarget == FindPointerHandler(hit, kPointerClick))
        SendPointer(clickTarget.get(), PointerCall::Click, event);
    // EndDrag is sent only when BeginDrag was; a press that stayed under the threshold gets
    // neither.
    if (dragging) SendPointer(dragTarget.get(), PointerCall::EndDrag, event);
}

}  // namespace engine
