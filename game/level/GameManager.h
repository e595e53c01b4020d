#pragma once
// The game-state manager: keeps the play state across scenes and announces its changes, counts finished
// games, restarts the current scene on request, announces the loading of the player's model, and holds the
// runner mode's tuning values. It survives scene changes; unlike the foundation singletons the newest
// instance wins.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/event/Event.h"
#include "engine/loop/Sequence.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ClassState;
}

namespace _Vantor {

enum class GameState : std::int32_t { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4 };
enum class ScoreMode : std::int32_t { Distance = 0, Obstacle = 1 };
enum class AccelerationMode : std::int32_t { Distance = 0, Obstacle = 1 };

const char* ToString(GameState state);

class GameManager : public engine::Component {
public:
    static GameManager* Instance() { return s_Instance.get(); }
    // Raised with (current, previous) on every change of the play state.
    static inline engine::Event<GameState, GameState> GameStateChanged;
    static inline engine::Event<> StartLoadingModel;
    static inline engine::Event<> CompleteLoadingModel;
    // GameOver() calls since the program started.
    static int GameCount() { return _gameCount; }

    int targetFrameRate = 30;
    float accelIndex = 0.1f;
    glm::vec3 startPlayerPosition{0.0f};
    float minMoveSpeed = 3;
    float maxMoveSpeed = 10;
    float coinFrequency = 0.1f;
    // The current runner player character's component, when the runner mode has one.
    engine::Ref<engine::Component> playerController;

    GameState gameState() const { return _gameState; }
    ScoreMode scoreMode() const { return _scoreMode; }
    float DistanceGetScore() const { return _distanceGetScore; }
    int PlusScore() const { return _plusScore; }
    AccelerationMode AccelMode() const { return _accelMode; }

    void PrepareGame();
    // Play begins at the end of the current frame.
    void StartGame();
    void GameOver();
    // Reloads the active scene after `delay` seconds of game time; play then starts by itself.
    void RestartGame(float delay);
    void HidePlayer();
    void ShowPlayer();
    void Loading();
    void FinishLoading();
    // Replaces the player character by a copy of the character manager's template number `curChar`,
    // made at the end of the frame at startPlayerPosition. A failure is logged and leaves no player.
    // Nothing in the game calls it; it is public so that tools and tests can.
    void CreateNewCharacter(int curChar);

    // Scene data behind the read-only runner properties.
    GameState _gameState = GameState::Prepare;
    ScoreMode _scoreMode = ScoreMode::Distance;
    float _distanceGetScore = 1;
    int _plusScore = 1;
    AccelerationMode _accelMode = AccelerationMode::Distance;

protected:
    void CreationStep() override;
    void FirstActivation() override;

private:
    void SetGameState(GameState state);
    engine::Sequence StartAtEndOfFrame();
    engine::Sequence ReloadAfter(float delay);
    engine::Sequence CopyCharacterAtEndOfFrame(int curChar);

    static inline engine::Ref<GameManager> s_Instance;
    static inline bool isRestart = false;
    static inline int _gameCount = 0;
    // Put back at the start values when a run begins and ends.
    static const engine::ClassState s_classState;
};

}  // namespace _Vantor
