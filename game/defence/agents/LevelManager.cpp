/*
 * Drives a level from intro to outcome. Events from the intro, the wave manager and the home
 * bases, together with calls such as BuildingCompleted and DecrementNumberOfEnemies, end in
 * ChangeLevelState, which stores the new state, announces it and then carries out what it entails.
 * The enemy count and the state decide a win together, so it is tested both when an enemy leaves
 * and when spawning ends. CreationStep makes the subscriptions and DestructionStep drops them.
 */
#include "game/defence/agents/LevelManager.h"

#include <stdexcept>
#include <string>

#include "engine/base/EventJournal.h"
#include "engine/base/Log.h"
#include "engine/loop/Time.h"

namespace TowerDefense::Level {

const engine::reflect::Register<LevelManager> LevelManager::s_registration =
    engine::reflect::Register<LevelManager>("TowerDefense::Level::LevelManager")
        .Field("intro", &LevelManager::intro)
        .Field("towerLibrary", &LevelManager::towerLibrary)
        .Field("startingCurrency", &LevelManager::startingCurrency)
        .Field("currencyGainer", &LevelManager::currencyGainer)
        .Field("alwaysGainCurrency", &LevelManager::alwaysGainCurrency)
        .Field("homeBases", &LevelManager::homeBases)
        .Field("environmentColliders", &LevelManager::environmentColliders)
        .Field("numberOfEnemies", &LevelManager::m_NumberOfEnemies)
        .Field("levelState", &LevelManager::m_LevelState)
        .Field("numberOfHomeBasesLeft", &LevelManager::m_NumberOfHomeBasesLeft)
        .Field("numberOfHomeBases", &LevelManager::m_NumberOfHomeBases)
        .Operation("IncrementNumberOfEnemies", &LevelManager::IncrementNumberOfEnemies)
        .Operation("DecrementNumberOfEnemies", &LevelManager::DecrementNumberOfEnemies)
        .Operation("BuildingCompleted", &LevelManager::BuildingCompleted);

void LevelManager::CreationStep() {
    Singleton::CreationStep();
    m_WaveManager = sceneObject().GetComponent<WaveManager>();
    if (m_WaveManager) m_WaveManager->spawningCompleted.Add(this, &LevelManager::OnSpawningCompleted);
    m_NumberOfEnemies = 0;
    m_LevelState = LevelState::Intro;
    // Must exist before the gainer is initialised with it, and before a state change whose
    // listeners may ask for currency().
    m_Currency = std::make_unique<Core::Economy::Currency>(startingCurrency);
    try {
        currencyGainer.Initialize(*m_Currency);
    } catch (const std::out_of_range&) {
        // The rest of the level still has to start: it simply runs without income.
        engine::log::Error("[LEVEL] {} has a negative currencyGainRate ({}): no passive income",
                           sceneObject().name(), currencyGainer.constantCurrencyGainRate);
    }
    if (intro) {
        intro->introCompleted.Add(this, &LevelManager::IntroCompleted);
    } else {
        // Without an intro the level moves on to Building at once, while still being created.
        IntroCompleted();
    }
    // Only the first of these counts down; the other keeps the starting number. With two bases the
    // first goes 2, 1, 0, and 0 loses the level.
    m_NumberOfHomeBasesLeft = m_NumberOfHomeBases = static_cast<int>(homeBases.size());
    for (const auto& homeBase : homeBases) {
        if (homeBase) homeBase->died.Add(this, &LevelManager::OnHomeBaseDestroyed);
    }
}

void LevelManager::DestructionStep() {
    Singleton::DestructionStep();
    // The references are tested again because these objects may be gone before the level manager
    // is.
    if (m_WaveManager) m_WaveManager->spawningCompleted.Remove(this, &LevelManager::OnSpawningCompleted);
    if (intro) intro->introCompleted.Remove(this, &LevelManager::IntroCompleted);
    for (const auto& homeBase : homeBases) {
        if (homeBase) homeBase->died.Remove(this, &LevelManager::OnHomeBaseDestroyed);
    }
}

void LevelManager::FrameStep() {
    // The comparison depends on the order of the LevelState enumerators: SpawningEnemies and
    // whatever follows it bring income, while earlier states do so only with alwaysGainCurrency.
    if (alwaysGainCurrency || m_LevelState >= LevelState::SpawningEnemies) {
        currencyGainer.Tick(engine::Time::Now().deltaTime());
    }
}

void LevelManager::IncrementNumberOfEnemies() {
    ++m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
}

void LevelManager::DecrementNumberOfEnemies() {
    --m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
    // An unmatched decrement takes 0 to -1; the count is put back to 0 and the win check below
    // still runs, as it does for a true zero.
    if (m_NumberOfEnemies < 0) {
        engine::log::Error("[LEVEL] There should never be a negative number of enemies. Something broke!");
        m_NumberOfEnemies = 0;
    } else if (m_NumberOfEnemies > 0) {
        return;
    }
    // An empty field between waves is no win, since more enemies may come; only after spawning has
    // ended does zero decide the level.
    if (m_LevelState == LevelState::AllEnemiesSpawned) ChangeLevelState(LevelState::Win);
}

void LevelManager::BuildingCompleted() {
    // The waves are not started here but by ChangeLevelState, after it has announced the new
    // state.
    ChangeLevelState(LevelState::SpawningEnemies);
}

float LevelManager::GetAllHomeBasesHealth() const {
    float sum = 0;
    for (const auto& homeBase : homeBases) {
        // Empty entries add nothing, so an empty list gives 0.
        if (homeBase) sum += homeBase->configuration.currentHealth;
    }
    return sum;
}

void LevelManager::IntroCompleted() {
    ChangeLevelState(LevelState::Building);
}

void LevelManager::OnSpawningCompleted() {
    ChangeLevelState(LevelState::AllEnemiesSpawned);
}

void LevelManager::ChangeLevelState(LevelState newState) {
    // A won or lost level stays so: waves still running out must not turn a loss into a win.
    if (newState == m_LevelState || isGameOver()) return;
    const LevelState previous = m_LevelState;
    // Stored before the event is raised, so that listeners asking for levelState() get the new
    // state; `previous` keeps the old one for them.
    m_LevelState = newState;
    engine::events::Note("levelStateChanged", {Level::ToString(previous), Level::ToString(newState)});
    if (levelStateChanged.HasHandlers()) levelStateChanged.Raise(previous, newState);
    switch (newState) {
        case LevelState::SpawningEnemies:
            // Without a wave manager the level still enters this state, but no waves start.
            if (m_WaveManager) m_WaveManager->StartWaves();
            break;
        case LevelState::AllEnemiesSpawned:
            // The last enemy may have left before spawning was reported complete, and then no
            // further decrement would come to trigger the win. The nested call announces Win as a
            // second change, after AllEnemiesSpawned.
            if (m_NumberOfEnemies == 0) ChangeLevelState(LevelState::Win);
            break;
        case LevelState::Lose:
            SafelyCallLevelFailed();
            break;
        case LevelState::Win:
            SafelyCallLevelCompleted();
            break;
        case LevelState::Intro:
        case LevelState::Building:
            break;
    }
}

// Bound to `died`, so a base taken out of play by Remove alone is not counted.
void LevelManager::OnHomeBaseDestroyed(Core::Health::DamageableBehaviour*) {
    --m_NumberOfHomeBasesLeft;
    engine::events::Note("homeBaseDestroyed");
    // Raised before the loss is decided: listeners see the lowered count, and for the last base
    // they hear of its fall before levelFailed.
    if (homeBaseDestroyed.HasHandlers()) homeBaseDestroyed.Raise();
    // A base that falls after a win lowers the count but does not change the outcome.
    if (m_NumberOfHomeBasesLeft == 0 && !isGameOver()) ChangeLevelState(LevelState::Lose);
}

void LevelManager::SafelyCallLevelCompleted() {
    engine::events::Note("levelCompleted");
    if (levelCompleted.HasHandlers()) levelCompleted.Raise();
}

void LevelManager::SafelyCallNumberOfEnemiesChanged() {
    // The journal gets its note even when nobody listens to the event.
    engine::events::Note("numberOfEnemiesChanged", {std::to_string(m_NumberOfEnemies)});
    if (numberOfEnemiesChanged.HasHandlers()) numberOfEnemiesChanged.Raise(m_NumberOfEnemies);
}

void LevelManager::SafelyCallLevelFailed() {
    engine::events::Note("levelFailed");
    if (levelFailed.HasHandlers()) levelFailed.Raise();
}

}  // namespace TowerDefense::Level
