#pragma once
// Pausing a run: the pause button (shown only while a run is played) or the back key stops the game's time
// and shows the pause panel; RESUME or the back key again lets time run on. A run that stops being played
// while paused (the game is over, the scene restarts) lets time run again.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/level/GameManager.h"

namespace _Vantor {

class RunnerPause : public engine::Component {
public:
    engine::Ref<engine::SceneObject> pauseButton;
    engine::Ref<engine::SceneObject> panel;

    void Pause();
    void Resume();
    bool paused() const { return m_paused; }

protected:
    void EnableStep() override;
    void DisableStep() override;
    void FirstActivation() override;
    void FrameStep() override;

private:
    void OnGameStateChanged(GameState current, GameState previous);
    void Show(bool pausedNow);

    bool m_paused = false;
};

}  // namespace _Vantor
