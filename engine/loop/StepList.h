#pragma once
// The components that take one kind of per-frame step, in the order they joined. Walking it calls every
// member present when the walk began; members that leave during the walk are skipped, members that
// join wait for the next walk. No allocation in steady state.
#include <cstdint>
#include <vector>

#include "engine/object/RunningWorld.h"

namespace engine {

class Component;

class StepList {
public:
    using Kind = RunningWorld::StepKind;
    explicit StepList(Kind kind) : m_kind(kind) {}

    void Add(Component& component);
    void Remove(Component& component);
    std::size_t size() const { return m_items.size() - m_holes; }

    template <typename F>
    void Walk(F&& step) {
        Compact();
        const std::size_t count = m_items.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = m_items[i]) step(*c);
    }

private:
    void Compact();

    Kind m_kind;
    std::vector<Component*> m_items;
    std::size_t m_holes = 0;
};

}  // namespace engine
