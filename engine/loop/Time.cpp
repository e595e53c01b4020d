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
}

}  // namespace engine
