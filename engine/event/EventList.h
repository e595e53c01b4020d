#pragma once
// EventList<Args...>: the designer event list. Stored calls come from the content (target object,
// component type, operation name, constant argument, or the event's own argument); run-time handlers are
// added by code. Invoke runs the stored calls in order, then the handlers. RemoveAllHandlers leaves the
// stored calls in place. Each stored call is guarded on its own: one that throws is logged with its target
// and operation, and the calls after it still run. A call finds its component type and operation by name
// at its first invoke and keeps them; invoking allocates nothing (beyond what a string argument copies).
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/reflect/Value.h"

namespace engine {

class SceneObject;

namespace reflect {
struct TypeInfo;
struct OperationInfo;
}  // namespace reflect

// What a stored call found by name at its first invoke. A copy starts empty: the copy of a template's call
// points at other objects and finds its own.
struct ResolvedCall {
    ResolvedCall() = default;
    ResolvedCall(const ResolvedCall&) {}
    ResolvedCall& operator=(const ResolvedCall&) {
        *this = ResolvedCall();
        return *this;
    }
    ResolvedCall(ResolvedCall&&) = default;
    ResolvedCall& operator=(ResolvedCall&&) = default;

    bool done = false;
    const reflect::TypeInfo* requested = nullptr;  // the named component type; null when unknown
    // The type of the component the operation was last looked up on, and the operation found there.
    const reflect::TypeInfo* actual = nullptr;
    const reflect::OperationInfo* operation = nullptr;
    // The constant argument converted to what the operation takes; valid while `fits`.
    reflect::Value argument;
    bool fits = false;
};

struct StoredCall {
    Ref<SceneObject> target;
    std::string component;  // registered type name
    std::string operation;
    reflect::Value argument;
    // Pass the event's argument instead of `argument` (events with one argument only).
    bool passEventArgument = false;
    // Filled at the first invoke; change the names above only before the call first runs.
    mutable ResolvedCall resolved{};
};

// Runs one stored call. A missing target, component or operation, an argument that does not fit and an
// exception from the operation are logged as errors naming the call; nothing is thrown.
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
        // By index: stored calls come from the content and are not expected to change while they run, but
        // a call that adds one must not leave this walk on freed storage.
        for (std::size_t i = 0; i < calls.size(); ++i)
            InvokeStoredCall(calls[i], eventArgument);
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
