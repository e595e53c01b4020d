#pragma once
// A component that ticks its active timers every frame with the scaled frame time, and stops each timer
// that finishes. A subclass with a per-frame step of its own replaces this one.
#include <vector>

#include "engine/object/Component.h"
#include "game/core/Timer.h"

namespace Core::Utilities {

class TimedBehaviour : public engine::Component {
public:
    const std::vector<Timer*>& activeTimers() const { return m_ActiveTimers; }

protected:
    // Adds the timer (its accumulated time is kept, so a paused timer resumes); warns if already active.
    void StartTimer(Timer& newTimer);
    // Takes the timer out of the list, keeping its time.
    void PauseTimer(Timer& timer);
    // Resets the timer and takes it out of the list.
    void StopTimer(Timer& timer);

    void FrameStep() override;

private:
    // The owner keeps its timers alive at least as long as they are in this list.
    std::vector<Timer*> m_ActiveTimers;
};

}  // namespace Core::Utilities
