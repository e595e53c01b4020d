/*
 * Two independent paths drive the monitor. A chain of one-second delayed calls advances the clock,
 * each tick scheduling the next until the time is up. The frame step polls the two sets and reacts
 * only when a count differs from the last one seen. Both paths meet in gameOver, which the clock
 * sets and which silences AllDead from then on.
 */
#include "game/level/ThingMonitor.h"

#include <fmt/core.h>

#include <string>

#include "engine/base/EventJournal.h"
#include "engine/base/Log.h"

namespace {
constexpr const char* kTickCall = "SecondElapsed";

void Show(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}
}  // namespace

int ThingMonitor::CheckpointCount() const {
    // A missing set counts as 0, so without one the time can run out but timeCompleted is not
    // raised.
    return Set ? static_cast<int>(Set->Items.size()) : 0;
}

int ThingMonitor::StarCount() const {
    return StarSet ? static_cast<int>(StarSet->Items.size()) : 0;
}

void ThingMonitor::EnableStep() {
    TimedBehaviour::EnableStep();
    // Only the checkpoint label is filled here; the stars label waits for the first frame step.
    UpdateText();
}

void ThingMonitor::FirstActivation() {
    TimedBehaviour::FirstActivation();
    if (!Set)
        engine::log::Error("[LEVEL] ThingMonitor on '{}' has no checkpoint Set: nothing is counted", name());
    if (!StarSet) engine::log::Error("[LEVEL] ThingMonitor on '{}' has no StarSet", name());
    Init();
}

void ThingMonitor::Init() {
    ScheduleTick();
}

void ThingMonitor::ScheduleTick() {
    CallLater(kTickCall, 1.0f, [this] { SecondElapsed(); });
}

void ThingMonitor::Pause() {
    pause = !pause;
}

void ThingMonitor::UpdateText() {
    Show(CheckpointsText, std::to_string(CheckpointCount()));
}

void ThingMonitor::UpdateStarsText() {
    Show(StarsText, std::to_string(StarCount()));
}

void ThingMonitor::SecondElapsed() {
    // The tick is renewed even while paused, otherwise the chain would end and unpausing could not
    // revive it.
    if (pause) {
        ScheduleTick();
        return;
    }
    ++totalSeconds;
    const int remaining = levelTime - totalSeconds;
    // With levelTime 130, the fifth counted tick leaves 125 seconds: 125 / 60 = 2 and 125 - 120 =
    // 5, shown as "2m 5s ".
    const int minutes = remaining / 60;  // truncates toward zero, as the label wants
    const int seconds = remaining - 60 * minutes;
    Show(TimeText, fmt::format("{}m {}s ", minutes, seconds));
    if (totalSeconds >= levelTime) {
        if (!gameOver) {
            // Runs before gameOver is set, so handlers of timeCompleted still read timeIsUp() as
            // false.
            TimeElapsed();
            gameOver = true;
        }
        return;
    }
    if (!gameOver) ScheduleTick();
}

void ThingMonitor::TimeElapsed() {
    SafelyBroadcastWaveCompletedEvent();
}

void ThingMonitor::SafelyBroadcastWaveCompletedEvent() {
    if (CheckpointCount() <= 0) return;
    engine::events::Note("timeCompleted");
    timeCompleted.Invoke();
}

void ThingMonitor::FrameStep() {
    if (Set) {
        const int count = CheckpointCount();
        // previousCount starts at -1, so the first frame differs even from 0; a set that is empty
        // then raises AllDead at once.
        if (count != previousCount) {
            UpdateText();
            // Stored before the event is raised, so an unchanged count does not raise it again.
            previousCount = count;
            if (count <= 0 && !gameOver) {
                engine::events::Note("AllDead");
                AllDead.Invoke();
            }
        }
    }
    const int stars = StarCount();
    if (stars != previousCountStars) {
        UpdateStarsText();
        previousCountStars = stars;
    }
}

const engine::reflect::Register<ThingMonitor> ThingMonitor::s_registration =
    engine::reflect::Register<ThingMonitor>("ThingMonitor")
        .Field("Set", &ThingMonitor::Set)
        .Field("StarSet", &ThingMonitor::StarSet)
        .Field("AllDead", &ThingMonitor::AllDead)
        .Field("CheckpointsText", &ThingMonitor::CheckpointsText)
        .Field("StarsText", &ThingMonitor::StarsText)
        .Field("TimeText", &ThingMonitor::TimeText)
        .Field("previousCount", &ThingMonitor::previousCount)
        .Field("previousCountStars", &ThingMonitor::previousCountStars)
        .Field("timeCompleted", &ThingMonitor::timeCompleted)
        .Field("levelTime", &ThingMonitor::levelTime)
        .Field("totalSeconds", &ThingMonitor::totalSeconds)
        .Field("gameOver", &ThingMonitor::gameOver)
        .Field("pause", &ThingMonitor::pause)
        .Operation("Pause", &ThingMonitor::Pause)
        .Operation("UpdateText", &ThingMonitor::UpdateText)
        .Operation("UpdateStarsText", &ThingMonitor::UpdateStarsText);
