#include "engine/ui/PlayerClick.h"

#include <fmt/core.h>

#include "engine/object/Lifecycle.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

namespace {
ClickResult Refused(const SceneObject& object, std::string_view why) {
    return {false, fmt::format("'{}' {}", object.path(), why)};
}

// Each step through the frame's guard, so a faulty widget logs instead of ending the script.
template <typename F>
void Call(Component* component, const char* step, F&& call) {
    if (!component || !component->alive()) return;
    if (auto* handler = dynamic_cast<PointerHandler*>(component))
        Lifecycle::Guard(*component, step, [&] { call(*handler); });
}
}  // namespace

ClickResult ClickAsPlayer(SceneObject& object) {
    if (object.destroyed()) return Refused(object, "is destroyed");
    if (!object.activeInHierarchy()) return Refused(object, "is inactive");
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (!canvas) return Refused(object, "is on no canvas");
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const Canvas* c = o->GetComponent<Canvas>(); c && !c->enabled())
            return Refused(object, fmt::format("is on the hidden canvas '{}'", c->sceneObject().path()));
    Component* target = FindPointerHandler(&object, kPointerClick);
    if (!target) return Refused(object, "has no button or other widget that takes clicks");
    if (!dynamic_cast<PointerHandler*>(target)->acceptsPointer())
        return Refused(object, fmt::format("has a {} that is not interactable", target->TypeName()));

    PointerEvent event;
    if (const ScreenRect* rect = target->GetComponent<ScreenRect>())
        event.position = rect->screenRect().center();
    event.pressPosition = event.position;
    Component* pressed = FindPointerHandler(&object, kPointerDownUp);
    Call(pressed, "pointer down", [&](PointerHandler& h) { h.OnPointerDown(event); });
    Call(pressed, "pointer up", [&](PointerHandler& h) { h.OnPointerUp(event); });
    Call(target, "pointer click", [&](PointerHandler& h) { h.OnPointerClick(event); });
    return {true, {}};
}

}  // namespace engine
