#pragma once
// The live components of one scene object that are a T, walked in place: a range for `for` loops that
// allocates nothing (GetComponents copies them into a vector). The object's component list must not change
// during the walk; walks over a frame's drawing or hit testing qualify, handlers that add components do not.
#include <iterator>
#include <memory>
#include <vector>

#include "engine/object/SceneObject.h"

namespace engine {

template <typename T>
class ComponentsOfRange {
public:
    using List = std::vector<std::unique_ptr<Component>>;

    class Iterator {
    public:
        Iterator(List::const_iterator at, List::const_iterator end) : m_at(at), m_end(end) { Settle(); }
        T* operator*() const { return dynamic_cast<T*>(m_at->get()); }
        Iterator& operator++() {
            ++m_at;
            Settle();
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_at == other.m_at; }

    private:
        void Settle() {
            while (m_at != m_end && !(dynamic_cast<T*>(m_at->get()) && (*m_at)->alive()))
                ++m_at;
        }
        List::const_iterator m_at, m_end;
    };

    explicit ComponentsOfRange(const List& list) : m_list(list) {}
    Iterator begin() const { return {m_list.begin(), m_list.end()}; }
    Iterator end() const { return {m_list.end(), m_list.end()}; }

private:
    const List& m_list;
};

template <typename T>
ComponentsOfRange<T> ComponentsOf(const SceneObject& object) {
    return ComponentsOfRange<T>(object.components());
}

}  // namespace engine
