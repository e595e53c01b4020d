#include "game/core/TimedBehaviour.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/loop/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace Core::Utilities {

void TimedBehaviour::StartTimer(Timer& newTimer) {
    if (std::find(m_ActiveTimers.begin(), m_ActiveTimers.end(), &newTimer) != m_ActiveTimers.end()) {
        engine::log::Warning("Timer already exists!");
        return;
    }
    m_ActiveTimers.push_back(&newTimer);
}

void TimedBehaviour::PauseTimer(Timer& timer) {
    auto it = std::find(m_ActiveTimers.begin(), m_ActiveTimers.end(), &timer);
    if (it != m_ActiveTimers.end()) m_ActiveTimers.erase(it);
}

void TimedBehaviour::StopTimer(Timer& timer) {
    timer.Reset();
    PauseTimer(timer);
}

void TimedBehaviour::FrameStep() {
    const float delta = engine::Time::Now().deltaTime();
    // Downwards, so a finished timer can leave the list without the walk skipping the next one; timers
    // started by a callback land behind the walk and are first ticked next frame.
    for (std::size_t i = m_ActiveTimers.size(); i-- > 0;) {
        if (i >= m_ActiveTimers.size()) continue;  // a callback shortened the list
        Timer* timer = m_ActiveTimers[i];
        if (timer->Tick(delta)) StopTimer(*timer);
    }
}

namespace {
// Its timers belong to the subclasses' code, not to the content; the type is registered so that
// subclasses can name it as their base.
const auto registration = engine::reflect::Register<TimedBehaviour>("Core::Utilities::TimedBehaviour");
}  // namespace

}  // namespace Core::Utilities
