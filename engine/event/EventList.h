#pragma once
// EventList<Args...>: the designer event list. Stored calls come from the content (target object,
// component type, operation name, constant argument, or the event's own argument); run-time handlers are
// added by code. Invoke runs the stored calls in order, then the handlers. RemoveAllHandlers leaves the
// stored calls in place.
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/reflect/Value.h"

namespace engine {

class SceneObject;

struct StoredCall {
    Ref<SceneObject> target;
    std::string component;  // registered type name
    std::string operation;
    reflect::Value argument;
    // Pass the event's argument instead of `argument` (events with one argument only).
    bool passEventArgument = false;
};

// Runs one stored call; a missing target, component or operation is logged as an error and skipped.
void InvokeStoredCall(const StoredCall& call, const reflect::Value& eventArgument);

template <typename... Args>
class EventList {
public:
    static_assert(sizeof...(Args) <= 1, "designer event lists carry at most one argument");

    std::vector<StoredCall> calls;

    template <typename T>
    void AddHandler(T* object, void (T::*member)(Args...)) {
        m_handlers.Add(object, member);
    }
    template <typename T>
    void RemoveHandler(T* object, void (T::*member)(Args...)) {
        m_handlers.Remove(object, member);
    }
    void AddHandler(const void* owner, typename Event<Args...>::Function function, std::uintptr_t tag = 0) {
        m_handlers.Add(owner, std::move(function), tag);
    }
    void RemoveHandler(const void* owner, std::uintptr_t tag = 0) { m_handlers.Remove(owner, tag); }
    void RemoveAllHandlers() { m_handlers.Clear(); }
    std::size_t handlerCount() const { return m_handlers.count(); }
    bool empty() const { return calls.empty() && !m_handlers.HasHandlers(); }

    void Invoke(Args... args) {
        const reflect::Value eventArgument = AsValue(args...);
        const std::vector<StoredCall> snapshot = calls;
        for (const StoredCall& call : snapshot)
            InvokeStoredCall(call, eventArgument);
        m_handlers.Raise(args...);
    }

private:
    static reflect::Value AsValue() { return {}; }
    template <typename A>
    static reflect::Value AsValue(const A& a) {
        if constexpr (std::is_constructible_v<reflect::Value, A>)
            return reflect::Value(a);
        else
            return {};
    }

    Event<Args...> m_handlers;
};

}  // namespace engine
