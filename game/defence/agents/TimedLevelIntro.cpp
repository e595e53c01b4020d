#include "game/defence/agents/TimedLevelIntro.h"

#include "engine/loop/Time.h"

namespace TowerDefense::Level {

const engine::reflect::Register<TimedLevelIntro> TimedLevelIntro::s_registration =
    engine::reflect::Register<TimedLevelIntro>("TowerDefense::Level::TimedLevelIntro")
        .Field("time", &TimedLevelIntro::time);

void TimedLevelIntro::CreationStep() {
    LevelIntro::CreationStep();
    m_Timer = std::make_unique<Core::Utilities::Timer>(time, [this] { SafelyCallIntroCompleted(); });
}

void TimedLevelIntro::FrameStep() {
    // Dropped once it has fired, so the intro completes exactly once.
    if (m_Timer && m_Timer->Tick(engine::Time::Now().deltaTime())) m_Timer.reset();
}

}  // namespace TowerDefense::Level
