/*
 * Stores each phase's hooks in the order they were added and runs them on request. Add hands out a
 * handle that refers weakly to the registry and names its hook by id; resetting the handle removes
 * the hook. Removal only zeroes the id, and the phase's next run erases the entry.
 */
#include "engine/loop/FramePhases.h"

#include <algorithm>

namespace engine {

std::string_view FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input:
            return "Input";
        case FramePhase::FixedStep:
            return "FixedStep";
        case FramePhase::Simulation:
            return "Simulation";
        case FramePhase::Navigation:
            return "Navigation";
        case FramePhase::FirstActivation:
            return "FirstActivation";
        case FramePhase::PerFrame:
            return "PerFrame";
        case FramePhase::SequencesAndDelayedCalls:
            return "SequencesAndDelayedCalls";
        case FramePhase::LatePerFrame:
            return "LatePerFrame";
        case FramePhase::Draw:
            return "Draw";
        case FramePhase::EndOfFrame:
            return "EndOfFrame";
    }
    return "?";
}

FrameHookHandle& FrameHookHandle::operator=(FrameHookHandle&& other) noexcept {
    if (this != &other) {
        // Takes this handle's current hook out first; otherwise it would stay registered with no
        // handle left to remove it.
        Reset();
        m_phases = std::move(other.m_phases);
        m_id = other.m_id;
        other.m_phases.reset();
        other.m_id = 0;
    }
    return *this;
}

void FrameHookHandle::Reset() {
    // The lock fails once the registry is gone, so a handle may outlive it.
    if (auto phases = m_phases.lock()) phases->Remove(m_id);
    m_phases.reset();
    m_id = 0;
}

bool FrameHookHandle::active() const {
    auto phases = m_phases.lock();
    return phases && phases->Contains(m_id);
}

FrameHookHandle FramePhases::Add(FramePhase phase, std::function<void()> hook) {
    const std::uint64_t id = m_nextId++;
    m_hooks[static_cast<std::size_t>(phase)].push_back({id, std::move(hook)});
    // The weak link works only while a shared_ptr owns this object; without one the handle could
    // not find its hook again.
    return FrameHookHandle(weak_from_this(), id);
}

void FramePhases::Run(FramePhase phase) {
    const auto index = static_cast<std::size_t>(phase);
    std::deque<Hook>& hooks = m_hooks[index];
    // Erasing happens before the walk starts, as it shifts the indices the loop relies on.
    if (m_holes[index]) {
        std::erase_if(hooks, [](const Hook& hook) { return hook.id == 0; });
        m_holes[index] = false;
    }
    // By index and up to the count at the start: a hook may add hooks.
    const std::size_t count = hooks.size();
    // A hook removed by an earlier one in this run is skipped. Growing a deque at its end leaves
    // existing elements in place, so the running callable survives an Add.
    for (std::size_t i = 0; i < count; ++i)
        if (hooks[i].id != 0) hooks[i].call();
}

bool FramePhases::Contains(std::uint64_t id) const {
    for (const auto& hooks : m_hooks)
        for (const Hook& hook : hooks)
            if (hook.id == id) return true;
    return false;
}

void FramePhases::Remove(std::uint64_t id) {
    // Zero marks removed entries, so it must not be searched for as an id.
    if (id == 0) return;
    for (std::size_t phase = 0; phase < kFramePhaseCount; ++phase)
        for (Hook& hook : m_hooks[phase])
            if (hook.id == id) {
                // The call stays alive until the next run compacts: it may be the one running now.
                hook.id = 0;
                m_holes[phase] = true;
                return;
            }
}

}  // namespace engine
