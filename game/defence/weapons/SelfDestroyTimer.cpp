/*
 * Counts down from the moment the object is enabled, with FrameStep feeding in frame time and
 * expiry running OnTimeEnd. Until the first enabling there is no timer and FrameStep does nothing.
 */
#include "game/defence/weapons/SelfDestroyTimer.h"

#include "engine/loop/Time.h"
#include "game/defence/weapons/ReturnToPool.h"

namespace TowerDefense::Towers {

const engine::reflect::Register<SelfDestroyTimer> SelfDestroyTimer::s_registration =
    engine::reflect::Register<SelfDestroyTimer>("TowerDefense::Towers::SelfDestroyTimer")
        .Field("time", &SelfDestroyTimer::time)
        .Field("death", &SelfDestroyTimer::death);

void SelfDestroyTimer::EnableStep() {
    // Later enablings rewind the existing timer, so a reused object does not resume a partly spent
    // count.
    if (timer)
        timer->Reset();
    else
        timer.emplace(time, [this] { OnTimeEnd(); });
}

void SelfDestroyTimer::FrameStep() {
    if (timer) timer->Tick(engine::Time::Now().deltaTime());
}

void SelfDestroyTimer::OnTimeEnd() {
    death.Invoke();
    ReturnToPool(sceneObject());
    if (timer) timer->Reset();
}

}  // namespace TowerDefense::Towers
