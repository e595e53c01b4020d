#pragma once
// The clock and the counters of a dragon level: shows the checkpoints and stars left and the time left,
// raises AllDead when no checkpoint remains and timeCompleted when the time runs out with checkpoints
// still left. The clock ticks once a second of game time (so it stands while the time scale is 0), and
// paused seconds are not counted; it ends only when it reaches levelTime, whatever the level's outcome.
#include "engine/object/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/TimedBehaviour.h"
#include "game/level/Star.h"
#include "game/level/Thing.h"

class ThingMonitor : public Core::Utilities::TimedBehaviour {
public:
    engine::Ref<ThingRuntimeSet> Set;
    engine::Ref<StarsRuntimeSet> StarSet;
    // Raised each time the checkpoint count changes to 0 or below, until the time has run out.
    engine::EventList<> AllDead;
    engine::Ref<engine::Text> CheckpointsText;
    engine::Ref<engine::Text> StarsText;
    engine::Ref<engine::Text> TimeText;
    // Raised when the time runs out while checkpoints remain.
    engine::EventList<> timeCompleted;
    // Length of the level in seconds.
    int levelTime = 60;

    // Stops or restarts the counting of seconds (the clock keeps ticking but counts nothing).
    void Pause();
    // Starts the clock: the first tick comes one second of game time from now.
    virtual void Init();
    void UpdateText();
    void UpdateStarsText();

    int secondsCounted() const { return totalSeconds; }
    bool timeIsUp() const { return gameOver; }
    bool paused() const { return pause; }

protected:
    void EnableStep() override;
    void FirstActivation() override;
    // Replaces the timers' step: the monitor runs no timers.
    void FrameStep() override;

    virtual void TimeElapsed();
    void SafelyBroadcastWaveCompletedEvent();

private:
    void SecondElapsed();
    void ScheduleTick();
    int CheckpointCount() const;
    int StarCount() const;

    int previousCount = -1;
    int previousCountStars = -1;
    int totalSeconds = 0;
    bool gameOver = false;
    bool pause = false;

    static const engine::reflect::Register<ThingMonitor> s_registration;
};
