#pragma once
// The state machine of a defence level, one per level scene: intro, building, spawning, all spawned,
// and the outcome. It owns the level's currency and its passive income, counts the enemies alive and
// watches the player's home bases: the level is lost when the last base falls and won when every wave
// has spawned and no enemy is left.
#include <memory>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Singleton.h"
#include "game/data/Currency.h"
#include "game/defence/agents/CurrencyGainer.h"
#include "game/defence/agents/DamageableBehaviour.h"
#include "game/defence/agents/LevelIntro.h"
#include "game/defence/agents/LevelState.h"
#include "game/defence/agents/PlayerHomeBase.h"
#include "game/defence/agents/WaveManager.h"
#include "game/defence/towers/TowerLibrary.h"

namespace TowerDefense::Level {

class LevelManager : public Core::Utilities::Singleton<LevelManager> {
public:
    engine::Ref<LevelIntro> intro;
    // The towers the player may build here, read by the build sidebar.
    engine::Ref<Towers::Data::TowerLibrary> towerLibrary;
    int startingCurrency = 0;
    Economy::CurrencyGainer currencyGainer;
    // When false, passive income runs only once the waves have started.
    bool alwaysGainCurrency = false;
    std::vector<engine::Ref<PlayerHomeBase>> homeBases;
    // Level geometry that shells pass through for a moment after launch (the ground under the towers).
    std::vector<engine::Ref<engine::Collider>> environmentColliders;

    engine::Event<> levelCompleted;
    engine::Event<> levelFailed;
    // (previous, current)
    engine::Event<LevelState, LevelState> levelStateChanged;
    // The count after each change; it reads -1 for a moment when more enemies leave than came.
    engine::Event<int> numberOfEnemiesChanged;
    engine::Event<> homeBaseDestroyed;

    WaveManager* waveManager() const { return m_WaveManager.get(); }
    int numberOfEnemies() const { return m_NumberOfEnemies; }
    LevelState levelState() const { return m_LevelState; }
    Core::Economy::Currency* currency() const { return m_Currency.get(); }
    int numberOfHomeBasesLeft() const { return m_NumberOfHomeBasesLeft; }
    int numberOfHomeBases() const { return m_NumberOfHomeBases; }
    const std::vector<engine::Ref<PlayerHomeBase>>& playerHomeBases() const { return homeBases; }
    bool isGameOver() const { return m_LevelState == LevelState::Lose || m_LevelState == LevelState::Win; }

    virtual void IncrementNumberOfEnemies();
    virtual void DecrementNumberOfEnemies();
    virtual void BuildingCompleted();
    // The sum of the home bases' current health.
    float GetAllHomeBasesHealth() const;

protected:
    void CreationStep() override;
    void DestructionStep() override;
    void FrameStep() override;
    virtual void IntroCompleted();
    virtual void OnSpawningCompleted();
    virtual void ChangeLevelState(LevelState newState);
    virtual void OnHomeBaseDestroyed(Core::Health::DamageableBehaviour* homeBase);
    virtual void SafelyCallLevelCompleted();
    virtual void SafelyCallNumberOfEnemiesChanged();
    virtual void SafelyCallLevelFailed();

private:
    engine::Ref<WaveManager> m_WaveManager;
    int m_NumberOfEnemies = 0;
    LevelState m_LevelState = LevelState::Intro;
    std::unique_ptr<Core::Economy::Currency> m_Currency;
    int m_NumberOfHomeBasesLeft = 0;
    int m_NumberOfHomeBases = 0;
    static const engine::reflect::Register<LevelManager> s_registration;
};

}  // namespace TowerDefense::Level
