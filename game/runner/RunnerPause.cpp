/*
 * Stops and restarts game time through the global time scale, with m_paused recording whether this
 * component did the stopping. The back key and the registered operations all go through Pause and
 * Resume, which ignore repeated calls, and Show keeps the button and the panel in step with the
 * result.
 */
#include "game/runner/RunnerPause.h"

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/runner/RunnerPlay.h"

namespace _Vantor {

void RunnerPause::EnableStep() {
    engine::Component::EnableStep();
    GameManager::GameStateChanged.Add(this, &RunnerPause::OnGameStateChanged);
}

void RunnerPause::DisableStep() {
    GameManager::GameStateChanged.Remove(this, &RunnerPause::OnGameStateChanged);
    // The scale is touched only when the pause is ours; disabling the component during normal play
    // leaves the time scale alone.
    if (m_paused) engine::Time::Now().SetTimeScale(1);
    m_paused = false;
    engine::Component::DisableStep();
}

void RunnerPause::FirstActivation() {
    engine::Component::FirstActivation();
    Show(false);
}

void RunnerPause::FrameStep() {
    if (!engine::Engine::Current().input().backPressed() || !RunnerPlaying()) return;
    if (m_paused)
        Resume();
    else
        Pause();
}

void RunnerPause::Pause() {
    if (m_paused || !RunnerPlaying()) return;
    m_paused = true;
    engine::Time::Now().SetTimeScale(0);
    Show(true);
}

void RunnerPause::Resume() {
    if (!m_paused) return;
    m_paused = false;
    engine::Time::Now().SetTimeScale(1);
    Show(false);
}

void RunnerPause::OnGameStateChanged(GameState, GameState) {
    Resume();
    // Resume returns early when nothing was paused, so this call is what refreshes the button on
    // an ordinary state change.
    Show(false);
}

void RunnerPause::Show(bool pausedNow) {
    // Both references are optional, and an empty one is skipped.
    if (engine::SceneObject* button = pauseButton.get()) button->SetActive(!pausedNow && RunnerPlaying());
    if (engine::SceneObject* shown = panel.get()) shown->SetActive(pausedNow);
}

namespace {
const auto registration = engine::reflect::Register<RunnerPause>("_Vantor::RunnerPause")
                              .Field("pauseButton", &RunnerPause::pauseButton)
                              .Field("panel", &RunnerPause::panel)
                              .Operation("Pause", &RunnerPause::Pause)
                              .Operation("Resume", &RunnerPause::Resume);
}  // namespace

}  // namespace _Vantor
