/*
 * Finds a member's place through its StepListPlace index, so joining and leaving need no search.
 * Remove leaves a null behind, which keeps the positions of a walk in progress valid, and Compact
 * closes the gaps when the next walk begins.
 */
#include "engine/loop/StepList.h"

#include "engine/object/Component.h"
#include "engine/object/Lifecycle.h"

namespace engine {

void StepList::Add(Component& component) {
    std::int32_t& index = Lifecycle::StepListPlace(component, m_kind);
    if (index >= 0) return;
    if (Lifecycle::SkipsStep(component, m_kind)) return;  // known not to override this step
    index = static_cast<std::int32_t>(m_items.size());
    m_items.push_back(&component);
}

void StepList::Remove(Component& component) {
    std::int32_t& index = Lifecycle::StepListPlace(component, m_kind);
    if (index < 0) return;
    m_items[static_cast<std::size_t>(index)] = nullptr;
    index = -1;
    ++m_holes;
}

void StepList::Compact() {
    if (m_holes == 0) return;
    std::size_t out = 0;
    for (Component* c : m_items) {
        if (!c) continue;
        Lifecycle::StepListPlace(*c, m_kind) = static_cast<std::int32_t>(out);
        // With [A, null, C], C moves from 2 to 1; out never passes the read position, so no unread
        // member is overwritten.
        m_items[out++] = c;
    }
    m_items.resize(out);
    m_holes = 0;
}

}  // namespace engine
