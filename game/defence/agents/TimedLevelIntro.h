#pragma once
// An intro that is over after a set time of scaled game time.
#include <memory>

#include "engine/reflect/TypeRegistry.h"
#include "game/core/Timer.h"
#include "game/defence/agents/LevelIntro.h"

namespace TowerDefense::Level {

class TimedLevelIntro : public LevelIntro {
public:
    // Seconds.
    float time = 5;

protected:
    void CreationStep() override;
    void FrameStep() override;

private:
    std::unique_ptr<Core::Utilities::Timer> m_Timer;
    static const engine::reflect::Register<TimedLevelIntro> s_registration;
};

}  // namespace TowerDefense::Level
