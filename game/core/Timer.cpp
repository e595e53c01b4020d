/*
 * Adds up the time passed to Tick and runs the stored action once the sum reaches the duration.
 * Both timer kinds share that check in AssessTime.
 */
#include "game/core/Timer.h"

#include <algorithm>

#include "engine/base/Errors.h"

namespace Core::Utilities {

Timer::Timer(float newTime, std::function<void()> onElapsed) : m_Callback(std::move(onElapsed)) {
    if (!m_Callback) throw engine::ArgumentNullError("onElapsed");
    SetTime(newTime);
}

bool Timer::Tick(float deltaTime) {
    return AssessTime(deltaTime);
}

bool Timer::AssessTime(float deltaTime) {
    m_CurrentTime += deltaTime;
    if (m_CurrentTime >= m_Time) {
        m_Callback();
        return true;
    }
    return false;
}

void Timer::SetTime(float newTime) {
    m_Time = newTime > 0 ? newTime : 0.1f;
}

void Timer::FireEvent() {
    m_Callback();
}

float Timer::normalizedProgress() const {
    // SetTime keeps m_Time above zero, so this never divides by zero.
    return std::clamp(m_CurrentTime / m_Time, 0.0f, 1.0f);
}

bool RepeatingTimer::Tick(float deltaTime) {
    // One step of 2.5 over a period of 1 fires once, not twice.
    if (AssessTime(deltaTime)) m_CurrentTime = 0;
    return false;
}

}  // namespace Core::Utilities
