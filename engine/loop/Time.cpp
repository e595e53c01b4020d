/*
 * Advances the clocks once a frame and cuts scaled time into equal fixed steps. BeginFrame comes
 * first, then BeginFixedStep is repeated until it returns false, with EndFixedStep after each
 * true.
 */
#include "engine/loop/Time.h"

#include "engine/loop/Engine.h"

namespace engine {

Time& Time::Now() {
    return Engine::Current().time();
}

void Time::BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    ++m_frameCount;
    m_unscaledDelta = unscaledDelta;
    m_deltaTime = unscaledDelta * m_timeScale;
    m_unscaledTime += unscaledDelta;
    m_time += m_deltaTime;
    m_fixedStepsThisFrame = 0;
    if (m_timeScale > 0) m_fixedAccumulator += m_deltaTime;
}

bool Time::BeginFixedStep() {
    if (m_timeScale <= 0) return false;
    const double step = m_fixedDelta;
    // The margin lets a step through when rounding leaves the sum just short of it.
    if (m_fixedAccumulator + 1e-7 < step) return false;
    m_fixedAccumulator -= step;
    // A 0.3 s frame at scale 1 has 15 steps due: eight run, and the ninth call drops the rest.
    if (++m_fixedStepsThisFrame > kMaxFixedStepsPerFrame) {
        m_fixedAccumulator = 0;
        return false;
    }
    m_fixedTime += step;
    m_inFixedStep = true;
    return true;
}

}  // namespace engine
