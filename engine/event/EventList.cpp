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
    if (Component* component = reflect::FindComponent(*target, *type)) {
        const reflect::TypeInfo& actual = *reflect::TypeRegistry::Get().TypeOf(*component);
        reflect::Invoke(*component, actual, call.operation,
                        call.passEventArgument ? eventArgument : call.argument);
        return;
    }
    log::Error("Event call {}.{}: '{}' has no such component", call.component, call.operation,
               target->name());
}

}  // namespace engine
