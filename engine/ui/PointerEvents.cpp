#include "engine/ui/PointerEvents.h"

#include <algorithm>
#include <utility>

#include "engine/loop/Engine.h"
#include "engine/object/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

namespace {
// Each engine's pointer events live in a hook of its frame, so they end with the engine; the list only
// finds them.
std::vector<std::pair<const Engine*, std::weak_ptr<PointerEvents>>>& Registry() {
    static std::vector<std::pair<const Engine*, std::weak_ptr<PointerEvents>>> registry;
    return registry;
}

PointerHandler* HandlerOf(const Ref<Component>& ref) {
    return dynamic_cast<PointerHandler*>(ref.get());
}

// Calls a handler inside the frame's guard, so a faulty widget only logs.
template <typename F>
void Call(const Ref<Component>& target, const char* step, F&& call) {
    Component* component = target.get();
    PointerHandler* handler = HandlerOf(target);
    if (!component || !handler) return;
    Lifecycle::Guard(*component, step, [&] { call(*handler); });
}

bool IsPointerTarget(const SceneObject& object) {
    for (const Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->pointerTarget && graphic->enabled()) return true;
    return false;
}

// Last object in tree order under `point`; nested canvases that are hidden hide their tree.
void HitInTree(const SceneObject& object, glm::vec2 point, const SceneObject*& hit) {
    if (!object.activeSelf()) return;
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    if (IsPointerTarget(object))
        if (const ScreenRect* rect = object.GetComponent<ScreenRect>();
            rect && rect->screenRect().Contains(point))
            hit = &object;
    for (const auto& child : object.children())
        HitInTree(*child, point, hit);
}
}  // namespace

Component* FindPointerHandler(SceneObject* object, std::uint32_t kinds) {
    for (SceneObject* o = object; o; o = o->parent())
        for (const auto& component : o->components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && component->alive() && component->enabled() && (handler->pointerEvents() & kinds))
                return component.get();
        }
    return nullptr;
}

PointerEvents* PointerEvents::Find(Engine& engine) {
    auto& registry = Registry();
    std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [owner, events] : registry)
        if (owner == &engine) return events.lock().get();
    return nullptr;
}

PointerEvents& PointerEvents::Of(Engine& engine) {
    if (PointerEvents* found = Find(engine)) return *found;
    auto events = std::make_shared<PointerEvents>();
    Registry().emplace_back(&engine, events);
    engine.beforeFrameHooks.push_back([events, &engine] { events->Update(engine); });
    return *events;
}

void PointerEvents::AddCanvas(Canvas& canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end())
        m_canvases.emplace_back(canvas);
}

void PointerEvents::RemoveCanvas(Canvas& canvas) {
    std::erase_if(m_canvases, [&](const Ref<Canvas>& c) { return c.identity() == &canvas || !c; });
}

void PointerEvents::OpenPopup(Component& popup) {
    m_popup = popup;
}

void PointerEvents::ClosePopup(const Component& popup) {
    if (m_popup.identity() == &popup) m_popup.reset();
}

SceneObject* PointerEvents::HitTest(glm::vec2 point) const {
    if (Component* popup = m_popup.get(); popup && popup->activeAndEnabled()) return &popup->sceneObject();
    // Highest order first; among equals the one enabled last is on top.
    std::vector<const Canvas*> shown;
    for (auto it = m_canvases.rbegin(); it != m_canvases.rend(); ++it)
        if (const Canvas* canvas = it->get(); canvas && canvas->shown()) shown.push_back(canvas);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder > b->sortOrder; });
    for (const Canvas* canvas : shown) {
        // Canvases nested in a shown canvas are walked with it.
        const SceneObject& object = canvas->sceneObject();
        if (object.parent() && object.parent()->GetComponentInParent<Canvas>()) continue;
        const SceneObject* hit = nullptr;
        HitInTree(object, point, hit);
        if (hit) return const_cast<SceneObject*>(hit);
    }
    return nullptr;
}

void PointerEvents::Update(Engine& engine) {
    const Input& input = engine.input();
    PointerEvent event{input.pointerId(), input.pointerPosition(), input.pointerDelta(), m_pressPosition};
    if (!input.pointerPresent()) {
        ExitAll(event);
        m_overUi = false;
        return;
    }
    SceneObject* hit = HitTest(event.position);
    m_overUi = hit != nullptr;
    UpdateHover(hit, event);

    if (input.pointerWentDown()) {
        m_pressPosition = event.position;
        event.pressPosition = event.position;
        Press(hit, event);
    }
    if (input.pointerHeld() && m_dragTarget) {
        const glm::vec2 moved = event.position - m_pressPosition;
        if (!m_dragging && glm::dot(moved, moved) >= kDragThreshold * kDragThreshold) {
            m_dragging = true;
            Call(m_dragTarget, "pointer drag", [&](PointerHandler& h) { h.OnBeginDrag(event); });
        }
        if (m_dragging && event.delta != glm::vec2(0.0f))
            Call(m_dragTarget, "pointer drag", [&](PointerHandler& h) { h.OnDrag(event); });
    }
    if (input.pointerWentUp()) Release(hit, event);
}

void PointerEvents::UpdateHover(SceneObject* hit, const PointerEvent& event) {
    std::vector<Ref<Component>> now;
    for (SceneObject* o = hit; o; o = o->parent())
        for (const auto& component : o->components())
            if (auto* handler = dynamic_cast<PointerHandler*>(component.get());
                handler && component->alive() && component->enabled() &&
                (handler->pointerEvents() & kPointerEnterExit))
                now.emplace_back(component.get());
    const auto old = std::move(m_hovered);
    m_hovered = now;
    for (const Ref<Component>& ref : old)
        if (std::find(now.begin(), now.end(), ref) == now.end())
            Call(ref, "pointer exit", [&](PointerHandler& h) { h.OnPointerExit(event); });
    for (const Ref<Component>& ref : now)
        if (std::find(old.begin(), old.end(), ref) == old.end())
            Call(ref, "pointer enter", [&](PointerHandler& h) { h.OnPointerEnter(event); });
}

void PointerEvents::ExitAll(const PointerEvent& event) {
    const auto old = std::move(m_hovered);
    m_hovered.clear();
    for (const Ref<Component>& ref : old)
        Call(ref, "pointer exit", [&](PointerHandler& h) { h.OnPointerExit(event); });
}

void PointerEvents::Press(SceneObject* hit, const PointerEvent& event) {
    m_pressed = FindPointerHandler(hit, kPointerDownUp);
    m_clickTarget = FindPointerHandler(hit, kPointerClick);
    m_dragTarget = FindPointerHandler(hit, kPointerDrag);
    m_dragging = false;
    Call(m_pressed, "pointer down", [&](PointerHandler& h) { h.OnPointerDown(event); });
}

void PointerEvents::Release(SceneObject* hit, const PointerEvent& event) {
    const Ref<Component> pressed = std::exchange(m_pressed, {});
    const Ref<Component> clickTarget = std::exchange(m_clickTarget, {});
    const Ref<Component> dragTarget = std::exchange(m_dragTarget, {});
    const bool dragging = std::exchange(m_dragging, false);
    Call(pressed, "pointer up", [&](PointerHandler& h) { h.OnPointerUp(event); });
    if (clickTarget && clickTarget == FindPointerHandler(hit, kPointerClick))
        Call(clickTarget, "pointer click", [&](PointerHandler& h) { h.OnPointerClick(event); });
    if (dragging) Call(dragTarget, "pointer drag", [&](PointerHandler& h) { h.OnEndDrag(event); });
}

}  // namespace engine
