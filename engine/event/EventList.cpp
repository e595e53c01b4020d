/*
 * Runs a stored call by turning its names into a component and an operation on the target object,
 * then invoking that with the constant or the event's argument. The call's ResolvedCall keeps what
 * was found: the requested type once, the operation and the converted constant for as long as the
 * component's type stays the same. A call that cannot run is logged and returns normally, so a
 * caller's loop goes on to the next one.
 */
#include "engine/event/EventList.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

// The operation of `actual` that `call` names, looked up again only when the component's type changes.
const reflect::OperationInfo* OperationOn(const StoredCall& call, const reflect::TypeInfo& actual) {
    ResolvedCall& resolved = call.resolved;
    if (resolved.actual == &actual) return resolved.operation;
    // Stored before the search so that a failed search is remembered too: a missing operation
    // stays null and is logged again at each run without another lookup.
    resolved.actual = &actual;
    resolved.operation = actual.FindOperation(call.operation);
    // The null test must come first, as the conversion reads the operation's argument kind.
    resolved.fits = resolved.operation &&
                    reflect::ConvertArgument(call.argument, resolved.operation->argument, resolved.argument);
    return resolved.operation;
}

void Run(const StoredCall& call, SceneObject& target, const reflect::Value& eventArgument) {
    ResolvedCall& resolved = call.resolved;
    if (!resolved.done) {
        resolved.requested = reflect::TypeRegistry::Get().Find(call.component);
        resolved.done = true;
    }
    if (!resolved.requested) {
        log::Error("Event call on '{}': unknown component type {}", target.name(), call.component);
        return;
    }
    // The component is searched for at each run and its pointer is not kept, so one removed or
    // replaced between runs leaves nothing stale behind.
    Component* component = reflect::FindComponent(target, *resolved.requested);
    if (!component) {
        log::Error("Event call {}.{}: '{}' has no such component", call.component, call.operation,
                   target.name());
        return;
    }
    const reflect::TypeInfo& actual = *reflect::TypeRegistry::Get().TypeOf(*component);
    const reflect::OperationInfo* operation = OperationOn(call, actual);
    if (!operation) {
        log::Error("Event call on '{}': {} has no operation {}", target.name(), actual.name, call.operation);
        return;
    }
    if (!call.passEventArgument) {
        if (!resolved.fits) {
            log::Error("Event call {}.{} on '{}': it takes {}, not {}", call.component, call.operation,
                       target.name(), reflect::ArgKindName(operation->argument),
                       reflect::ArgKindName(reflect::KindOf(call.argument)));
            return;
        }
        operation->invoke(*component, resolved.argument);
        return;
    }
    // A matching kind is passed on as it is, which spares a converted copy.
    if (reflect::KindOf(eventArgument) == operation->argument) {
        operation->invoke(*component, eventArgument);
        return;
    }
    reflect::Value converted;
    if (!reflect::ConvertArgument(eventArgument, operation->argument, converted)) {
        log::Error("Event call {}.{} on '{}': it takes {}, the event passed {}", call.component,
                   call.operation, target.name(), reflect::ArgKindName(operation->argument),
                   reflect::ArgKindName(reflect::KindOf(eventArgument)));
        return;
    }
    operation->invoke(*component, converted);
}

}  // namespace

void InvokeStoredCall(const StoredCall& call, const reflect::Value& eventArgument) {
    SceneObject* target = call.target.get();
    if (!target) {
        log::Error("Event call {}.{}: its target object is missing or destroyed", call.component,
                   call.operation);
        return;
    }
    try {
        Run(call, *target, eventArgument);
    } catch (const std::exception& e) {
        log::Error("Event call {}.{} on '{}' failed: {}", call.component, call.operation, target->name(),
                   e.what());
    } catch (...) {
        // Catches thrown values that are not std::exception, which have no text to log.
        log::Error("Event call {}.{} on '{}' failed", call.component, call.operation, target->name());
    }
}

}  // namespace engine
