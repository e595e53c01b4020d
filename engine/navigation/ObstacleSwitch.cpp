/*
 * Adds up frame time and flips the target's active state when an interval has passed; Toggle is
 * also registered as an operation.
 */
#include "engine/navigation/ObstacleSwitch.h"

#include "engine/loop/Engine.h"

namespace engine {

const reflect::Register<ObstacleSwitch> ObstacleSwitch::s_registration =
    reflect::Register<ObstacleSwitch>("engine::ObstacleSwitch")
        .Field("target", &ObstacleSwitch::target)
        .Field("interval", &ObstacleSwitch::interval)
        .Operation("Toggle", &ObstacleSwitch::Toggle);

void ObstacleSwitch::Toggle() {
    if (target) target->SetActive(!target->activeSelf());
}

void ObstacleSwitch::FrameStep() {
    if (!(interval > 0)) return;
    m_elapsed += Engine::Current().time().deltaTime();
    if (m_elapsed < interval) return;
    // Keeps the excess: with an interval of 4, 4.1 leaves 0.1, so the rhythm does not drift.
    m_elapsed -= interval;
    Toggle();
}

}  // namespace engine
