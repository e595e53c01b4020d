#pragma once
// Count-up timers that call an action once a set time has passed. Nothing advances them but Tick: a
// TimedBehaviour ticks those in its active list, or their owner ticks them itself.
#include <functional>

namespace Core::Utilities {

class Timer {
public:
    // [Limit: newTime > 0, else 0.1 s] `onElapsed` is required (ArgumentNullError otherwise).
    Timer(float newTime, std::function<void()> onElapsed);
    virtual ~Timer() = default;

    // True when the timer has finished. A finished timer ticked again fires again until reset.
    virtual bool Tick(float deltaTime);
    bool AssessTime(float deltaTime);
    void Reset() { m_CurrentTime = 0; }
    // Keeps the accumulated time.
    void SetTime(float newTime);
    void FireEvent();

    // Accumulated time over duration, within 0 to 1.
    float normalizedProgress() const;
    float time() const { return m_Time; }
    float currentTime() const { return m_CurrentTime; }

protected:
    std::function<void()> m_Callback;
    float m_Time = 0.1f;
    float m_CurrentTime = 0;
};

// Never finishes: fires once per period, and the time past the period is dropped.
class RepeatingTimer : public Timer {
public:
    using Timer::Timer;
    bool Tick(float deltaTime) override;
};

}  // namespace Core::Utilities
