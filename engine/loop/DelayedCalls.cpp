/*
 * Keeps a list of named actions with due times on the game clock and runs the due ones once per
 * RunDue. Cancelling only marks an entry; the sweep after the walk erases it, so actions can
 * cancel calls while the list is being walked.
 */
#include "engine/loop/DelayedCalls.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/object/Component.h"
#include "engine/object/Lifecycle.h"

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-5;  // see SequenceScheduler
}

void DelayedCalls::Schedule(Component& owner, std::string_view name, float delay,
                            std::function<void()> action, float repeatRate) {
    // Names need not be unique: scheduling one twice keeps both calls, and Cancel marks both.
    m_calls.push_back(std::make_unique<Call>(Call{&owner, owner.lifeToken(), std::string(name),
                                                  m_time.time() + delay, repeatRate, std::move(action)}));
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
    for (auto& call : m_calls)
        if (call->owner == &owner && call->name == name) call->cancelled = true;
}

void DelayedCalls::CancelAll(const Component& owner) {
    for (auto& call : m_calls)
        if (call->owner == &owner) call->cancelled = true;
}

bool DelayedCalls::Pending(const Component& owner, std::string_view name) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const auto& call) {
        return call->owner == &owner && call->name == name && !call->cancelled && !call->ownerLife.expired();
    });
}

void DelayedCalls::RunDue() {
    m_walking = true;
    // Calls scheduled by an action land past this count and wait for the next RunDue, even with
    // zero delay.
    const std::size_t count = m_calls.size();
    for (std::size_t i = 0; i < count; ++i) {
        Call& call = *m_calls[i];
        if (call.cancelled) continue;
        if (call.ownerLife.expired()) {
            call.cancelled = true;
            continue;
        }
        if (m_time.time() + kTimeSlack < call.due) continue;
        // The next due time builds on the old one, so lateness doesn't accumulate: due 1.0, rate
        // 0.5, run at 1.2 gives 1.5. Settled before the action runs, so the action can still
        // cancel its own repeats.
        if (call.repeatRate > 0)
            call.due += call.repeatRate;
        else
            call.cancelled = true;
        // The action may schedule or cancel calls; it runs from a copy as the list may grow.
        auto action = call.action;
        Lifecycle::Guard(*call.owner, "delayed call " + call.name, action);
    }
    m_walking = false;
    Sweep();
}

void DelayedCalls::Sweep() {
    if (m_walking) return;
    m_calls.erase(std::remove_if(m_calls.begin(), m_calls.end(), [](const auto& c) { return c->cancelled; }),
                  m_calls.end());
}

}  // namespace engine
