/*
 * Checks in turn what would stop a player's click, returning the first obstacle as the reason, and
 * only then sends Down, Up and Click. Nothing is sent until all checks have passed.
 */
#include "engine/ui/PlayerClick.h"

#include <fmt/core.h>

#include "engine/loop/Engine.h"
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
}  // namespace

ClickResult ClickAsPlayer(SceneObject& object) {
    if (object.destroyed()) return Refused(object, "is destroyed");
    if (!object.activeInHierarchy()) return Refused(object, "is inactive");
    if (!object.GetComponentInParent<Canvas>()) return Refused(object, "is on no canvas");
    // Looks at each canvas up to the root, since a disabled outer one hides those nested in it.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const Canvas* c = o->GetComponent<Canvas>(); c && !c->enabled())
            return Refused(object, fmt::format("is on the hidden canvas '{}'", c->sceneObject().path()));
    Component* target = FindPointerHandler(&object, kPointerClick);
    if (!target) return Refused(object, "has no button or other widget that takes clicks");
    // The cast cannot give null here, as FindPointerHandler only returns components that are
    // PointerHandlers.
    if (!dynamic_cast<PointerHandler*>(target)->acceptsPointer())
        return Refused(object, fmt::format("has a {} that is not interactable", target->TypeName()));

    PointerEvent event;
    // A widget with a place on the screen must be the one a pointer there would reach.
    if (const ScreenRect* rect = target->GetComponent<ScreenRect>()) {
        event.position = event.pressPosition = rect->screenRect().center();
        const PointerEvents* events = PointerEvents::Find(Engine::Current());
        SceneObject* hit = events ? events->HitTest(event.position) : nullptr;
        // Compares handlers, not objects: a hit on a button's label still leads up to the button.
        // Without a PointerEvents, `hit` is null and the click is refused.
        if (FindPointerHandler(hit, kPointerClick) != target)
            return Refused(object, hit ? fmt::format("is covered by '{}'", hit->path())
                                       : std::string("cannot be hit: nothing there is a pointer target"));
    }
    // May be another component than `target`, or null, which SendPointer ignores.
    Component* pressed = FindPointerHandler(&object, kPointerDownUp);
    SendPointer(pressed, PointerCall::Down, event);
    SendPointer(pressed, PointerCall::Up, event);
    SendPointer(target, PointerCall::Click, event);
    return {true, {}};
}

}  // namespace engine
