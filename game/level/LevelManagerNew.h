#pragma once
// The state machine of a dragon level: one per level scene. It counts the enemies the level still waits
// for, tells the game-state manager when play starts and ends, and announces the outcome through
// levelCompleted and levelFailed. The scene binds its components' events (the checkpoint monitor's
// AllDead and timeCompleted, for example) to Win, Lose and the enemy count.
#include <cstdint>
#include <memory>

#include "engine/event/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Singleton.h"
#include "game/data/Currency.h"

enum class MyLevelState : std::int32_t {
    Intro = 0,
    Building = 1,
    SpawningEnemies = 2,
    AllEnemiesSpawned = 3,
    Lose = 4,
    Win = 5
};

const char* ToString(MyLevelState state);

class LevelManagerNew : public Core::Utilities::Singleton<LevelManagerNew> {
public:
    // Amount of the level's own currency made at creation.
    int startingCurrency = 0;
    // Kept for the scenes that set it; a dragon level never reads it.
    bool alwaysGainCurrency = false;

    // Enemies still to wait for: 1 at creation, never left below 0.
    int numberOfEnemies() const { return m_NumberOfEnemies; }
    MyLevelState levelState() const { return m_LevelState; }
    // The level's own currency; made at creation.
    Core::Economy::Currency* currency() const { return m_Currency.get(); }
    int numberOfHomeBasesLeft() const { return m_NumberOfHomeBasesLeft; }
    int numberOfHomeBases() const { return m_NumberOfHomeBases; }
    bool isGameOver() const {
        return m_LevelState == MyLevelState::Lose || m_LevelState == MyLevelState::Win;
    }

    engine::Event<> levelCompleted;
    engine::Event<> levelFailed;
    // (previous, current), raised before levelCompleted or levelFailed.
    engine::Event<MyLevelState, MyLevelState> levelStateChanged;
    // The count after each change; it can read -1 for a moment (see DecrementNumberOfEnemies).
    engine::Event<int> numberOfEnemiesChanged;
    engine::Event<> homeBaseDestroyed;

    virtual void IncrementNumberOfEnemies();
    // Tells the game-state manager the game is over, then moves to Win, even from Lose.
    virtual void Win();
    // Tells the game-state manager the game is over, then moves to Lose, even from Win.
    virtual void Lose();
    // The last enemy wins the level, without telling the game-state manager.
    virtual void DecrementNumberOfEnemies();
    virtual void BuildingCompleted();
    float GetAllHomeBasesHealth() const { return 0; }

protected:
    void CreationStep() override;
    void FirstActivation() override;

    virtual void IntroCompleted();
    virtual void OnSpawningCompleted();
    virtual void ChangeLevelState(MyLevelState newState);
    virtual void SafelyCallLevelCompleted();
    virtual void SafelyCallNumberOfEnemiesChanged();
    virtual void SafelyCallLevelFailed();

    int m_NumberOfEnemies = 1;
    MyLevelState m_LevelState = MyLevelState::Intro;
    std::unique_ptr<Core::Economy::Currency> m_Currency;
    int m_NumberOfHomeBasesLeft = 0;
    int m_NumberOfHomeBases = 0;

private:
    static const engine::reflect::Register<LevelManagerNew> s_registration;
};
