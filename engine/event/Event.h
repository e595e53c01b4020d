#pragma once
// Event<Args...>: a multicast event. A handler may be added more than once; removing a handler removes its
// last addition; raising calls the handlers present when the raise began, in the order they were added.
// Handlers are identified by (object, member function) or (owner, tag), so "unsubscribe X" needs no token.
// Handlers on engine objects that have been destroyed are skipped.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

template <typename... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <typename T>
    void Add(T* object, void (T::*member)(Args...)) {
        Handler h{MemberKey(object, member),
                  [object, member](Args... args) { (object->*member)(args...); },
                  {},
                  false};
        if constexpr (std::is_base_of_v<Object, T>) {
            h.life = static_cast<const Object*>(object)->lifeToken();
            h.watchesLife = true;
        }
        Append(std::move(h));
    }
    template <typename T>
    void Remove(T* object, void (T::*member)(Args...)) {
        RemoveLast(MemberKey(object, member));
    }
    // A handler that is not a member function, identified by its owner and a tag of the owner's choice.
    void Add(const void* owner, Function function, std::uintptr_t tag = 0) {
        Append(Handler{TagKey(owner, tag), std::move(function), {}, false});
    }
    void Remove(const void* owner, std::uintptr_t tag = 0) { RemoveLast(TagKey(owner, tag)); }
    // Every handler of `owner`, member functions and tagged ones alike.
    void RemoveAll(const void* owner) {
        Mutable().erase(std::remove_if(Mutable().begin(), Mutable().end(),
                                       [owner](const Handler& h) { return h.key.object == owner; }),
                        Mutable().end());
    }
    void Clear() { m_handlers.reset(); }

    bool HasHandlers() const { return m_handlers && !m_handlers->empty(); }
    std::size_t count() const { return m_handlers ? m_handlers->size() : 0; }

    // Calls a snapshot of the handlers: changes made by a handler take effect at the next raise.
    void Raise(Args... args) const {
        if (!m_handlers) return;
        const std::shared_ptr<const std::vector<Handler>> snapshot = m_handlers;
        for (const Handler& h : *snapshot) {
            if (h.watchesLife && h.life.expired()) continue;
            h.function(args...);
        }
    }

private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 16> member{};
        bool operator==(const Key& other) const { return object == other.object && member == other.member; }
    };
    struct Handler {
        Key key;
        Function function;
        std::weak_ptr<char> life;
        bool watchesLife;
    };

    template <typename T, typename M>
    static Key MemberKey(T* object, M member) {
        static_assert(sizeof(M) <= 16, "member function pointer too large for an event key");
        Key key;
        key.object = object;
        std::memcpy(key.member.data(), &member, sizeof(M));
        return key;
    }
    static Key TagKey(const void* owner, std::uintptr_t tag) {
        Key key;
        key.object = owner;
        key.member[15] = 0xA5;  // never the bytes of a member function pointer with tag 0
        std::memcpy(key.member.data(), &tag, sizeof(tag));
        return key;
    }

    // Copy on write: a raise in progress keeps its snapshot.
    std::vector<Handler>& Mutable() {
        if (!m_handlers)
            m_handlers = std::make_shared<std::vector<Handler>>();
        else if (m_handlers.use_count() > 1)
            m_handlers = std::make_shared<std::vector<Handler>>(*m_handlers);
        return *m_handlers;
    }
    void Append(Handler h) { Mutable().push_back(std::move(h)); }
    void RemoveLast(const Key& key) {
        if (!m_handlers) return;
        for (std::size_t i = m_handlers->size(); i-- > 0;) {
            if ((*m_handlers)[i].key == key) {
                auto& handlers = Mutable();
                handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Handler>> m_handlers;
};

}  // namespace engine
