#include "engine/event/EventList.h"

#include "engine/base/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void InvokeStoredCall(const StoredCall& call, const reflect::Value& eventArgument) {
    SceneObject* target = call.target.get();
    if (!target) {
        log::Error("Event call {}.{}: its target object is missing or destroyed", call.component,
                   call.operation);
        return;
    }
    const reflect::TypeInfo* type = reflect::TypeRegistry::Get().Find(call.component);
    if (!type) {
        log::Error("Event call on '{}': unknown component type {}", target->name(), call.component);
        return;
    }
    for (const auto& component : target->components()) {
        if (!component->alive()) continue;
        const Component& candidate = *component;
        const reflect::TypeInfo* actual = reflect::TypeRegistry::Get().Find(typeid(candidate));
        if (!actual || !actual->IsA(*type)) continue;
        reflect::Invoke(*component, *actual, call.operation,
                        call.passEventArgument ? eventArgument : call.argument);
        return;
    }
    log::Error("Event call {}.{}: '{}' has no such component", call.component, call.operation,
               target->name());
}

}  // namespace engine
