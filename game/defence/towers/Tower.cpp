/*
 * Takes a tower from placement to removal. Initialize puts it on its cells, makes sure it blocks
 * navigation, builds level 0 and subscribes to the level manager. Upgrades and downgrades all go
 * through SetLevel, which swaps the live level copy, rescales health and sets the affectors;
 * between swaps the manager's events switch them. Remove undoes the placement once, guarded by
 * m_Removed, which also refuses later level changes. Initialize has to come first, because it
 * records the area and cell that Remove clears.
 */
#include "game/defence/towers/Tower.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/reflect/TemplateCopy.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/placement/IPlacementArea.h"

namespace TowerDefense::Towers {

using Core::Utilities::IntVector2;
using Level::LevelManager;
using Level::LevelState;

const engine::reflect::Register<Tower> Tower::s_registration =
    engine::reflect::Register<Tower>("TowerDefense::Towers::Tower")
        .Base<ActionGameFramework::Health::Targetable>()
        .Field("levels", &Tower::levels)
        .Field("towerName", &Tower::towerName)
        .Field("dimensions", &Tower::dimensions)
        .Field("enemyLayerMask", &Tower::enemyLayerMask)
        .Field("currentLevel", &Tower::m_CurrentLevel)
        .Field("currentTowerLevel", &Tower::m_CurrentTowerLevel)
        .Field("gridPosition", &Tower::m_GridPosition)
        .Operation("Sell", &Tower::Sell)
        .Operation("KillTower", &Tower::KillTower);

// The raw pointer cannot tell whether its area still exists, so the Ref beside it answers: an
// identity without a live object means destroyed. No identity means no area, or one that is not an
// engine object, and the raw pointer is returned as it is.
Placement::IPlacementArea* Tower::placementArea() const {
    // An area that is a scene component may have been destroyed since; one that is not outlives the tower.
    if (m_PlacementAreaObject.identity() && !m_PlacementAreaObject) return nullptr;
    return m_PlacementArea;
}

engine::SceneObject* Tower::towerGhostPrefab() const {
    if (TowerLevel* level = m_CurrentTowerLevel.get()) return level->towerGhostPrefab.get();
    if (!levels.empty() && levels.front()) return levels.front()->towerGhostPrefab.get();
    return nullptr;
}

int Tower::purchaseCost() const {
    return !levels.empty() && levels.front() ? levels.front()->cost() : 0;
}

void Tower::Initialize(Placement::IPlacementArea* targetArea, const IntVector2& destination) {
    // Dropping any earlier subscription first keeps a repeated call from registering the handler
    // twice.
    StopListeningToLevel();
    m_PlacementArea = targetArea;
    m_PlacementAreaObject = dynamic_cast<engine::Object*>(targetArea);
    m_GridPosition = destination;
    if (targetArea) {
        transform().SetPosition(targetArea->GridToWorld(destination, dimensions));
        transform().SetRotation(targetArea->transform().rotation());
        targetArea->Occupy(destination, dimensions);
    }
    EnsureNavigationObstacle();
    SetLevel(0);
    if (LevelManager* manager = LevelManager::instance())
        manager->levelStateChanged.Add(this, &Tower::OnLevelStateChanged);
}

bool Tower::UpgradeTower() {
    if (m_Removed || isAtMaxLevel()) return false;
    SetLevel(m_CurrentLevel + 1);
    return true;
}

bool Tower::DowngradeTower() {
    if (m_Removed || m_CurrentLevel == 0) return false;
    SetLevel(m_CurrentLevel - 1);
    return true;
}

bool Tower::UpgradeTowerToLevel(int level) {
    // The current level is not refused: asking for it rebuilds its copy, and for level 0 that also
    // refills health.
    if (m_Removed || level < 0 || level >= levelCount() || isAtMaxLevel()) return false;
    SetLevel(level);
    return true;
}

int Tower::GetCostForNextLevel() const {
    // An empty list also counts as the maximum (0 + 1 >= 0), so the index below stays inside the
    // list.
    if (isAtMaxLevel()) return -1;
    const TowerLevel* next = levels[static_cast<std::size_t>(m_CurrentLevel + 1)].get();
    return next ? next->cost() : -1;
}

int Tower::GetSellLevel() const {
    return GetSellLevel(m_CurrentLevel);
}

int Tower::GetSellLevel(int level) const {
    const LevelManager* manager = LevelManager::instance();
    if (manager && manager->levelState() == LevelState::Building) {
        // Before the waves, selling refunds everything paid.
        int paid = 0;
        // With costs 100, 60 and 90, level 1 gives 160; level 7 is clamped to index 2 and gives
        // 250.
        for (int i = 0; i <= std::min(level, levelCount() - 1); ++i)
            if (const TowerLevel* paidLevel = levels[static_cast<std::size_t>(i)].get())
                paid += paidLevel->cost();
        return paid;
    }
    // Reached without a manager too. The `level` argument plays no part here.
    const TowerLevel* current = m_CurrentTowerLevel.get();
    return current ? current->sell() : 0;
}

void Tower::Sell() {
    Remove();
}

void Tower::KillTower() {
    Kill();
}

void Tower::Remove() {
    // Selling a tower that is dying (or the reverse) takes it out once: its cells are cleared once.
    if (m_Removed) return;
    m_Removed = true;
    // Nothing of it fires or earns in what is left of the frame.
    if (TowerLevel* level = m_CurrentTowerLevel.get()) level->SetAffectorState(false);
    StopListeningToLevel();
    Targetable::Remove();
    // Clears the same rectangle that Initialize occupied, so m_GridPosition and dimensions must
    // not change while the tower stands.
    if (Placement::IPlacementArea* area = placementArea()) area->Clear(m_GridPosition, dimensions);
    for (engine::NavMeshObstacle* obstacle :
         sceneObject().GetComponentsInChildren<engine::NavMeshObstacle>(true))
        obstacle->SetEnabled(false);
    engine::Destroy(sceneObject());
}

void Tower::DestructionStep() {
    Targetable::DestructionStep();
    // A tower can be destroyed without passing through Remove, so the subscription is dropped here
    // as well.
    StopListeningToLevel();
}

void Tower::SetLevel(int level) {
    if (level < 0 || level >= levelCount()) return;
    // Both checks come before any change, so a bad index or an empty slot leaves the present level
    // running.
    const TowerLevel* levelTemplate = levels[static_cast<std::size_t>(level)].get();
    if (!levelTemplate) {
        engine::log::Error("[TOWER] Tower {} has no template for level {}", towerName, level);
        return;
    }
    m_CurrentLevel = level;
    if (TowerLevel* old = m_CurrentTowerLevel.get()) {
        // Switched off before Destroy so that the old copy does not fire alongside its replacement
        // in the rest of the frame.
        old->SetAffectorState(false);
        engine::Destroy(old->sceneObject());
    }
    engine::SceneObject& copy = engine::CopyFromTemplate(levelTemplate->sceneObject(), sceneObject());
    m_CurrentTowerLevel = copy.GetComponent<TowerLevel>();
    m_CurrentTowerLevel->Initialize(*this, enemyLayerMask, configuration.alignmentProvider());
    // Needs m_CurrentLevel and m_CurrentTowerLevel already set to the new level, as it reads both.
    ScaleHealth();
    // The manager's event reports changes only, so a copy built in mid-wave has to read the
    // present state itself.
    m_CurrentTowerLevel->SetAffectorState(WavesInPlay());
}

void Tower::ScaleHealth() {
    const TowerLevel* level = m_CurrentTowerLevel.get();
    if (!level) return;
    // The share of health from before the change; level 0 is built (or rebuilt) at full health.
    const float share = m_CurrentLevel == 0 ? 1.0f : configuration.normalisedHealth();
    // A level without a positive maximum leaves the tower's maximum as it was.
    configuration.SetMaxHealth(static_cast<float>(level->maxHealth()));
    // Read back rather than taken from the level, because the call above may have kept the old
    // maximum.
    const float maximum = configuration.maxHealth;
    configuration.SetHealth(m_CurrentLevel == 0 ? maximum : std::floor(share * maximum));
}

void Tower::OnLevelStateChanged(LevelState, LevelState current) {
    if (TowerLevel* level = m_CurrentTowerLevel.get()) level->SetAffectorState(WavesInPlay(current));
}

bool Tower::WavesInPlay(LevelState state) {
    return state == LevelState::SpawningEnemies || state == LevelState::AllEnemiesSpawned;
}

bool Tower::WavesInPlay() {
    const LevelManager* manager = LevelManager::instance();
    return manager && WavesInPlay(manager->levelState());
}

void Tower::EnsureNavigationObstacle() {
    if (sceneObject().GetComponentInChildren<engine::NavMeshObstacle>(true)) return;
    // The footprint's size in the world: the area's cell size (the step between neighbouring cells).
    float cell = 1;
    if (Placement::IPlacementArea* area = placementArea()) {
        // Measures between the centres of two one-cell footprints at (0,0) and (1,0). With a step
        // of 1.5, a 2 by 3 tower gets an obstacle 3 wide and 4.5 deep.
        const float step = glm::distance(area->GridToWorld(IntVector2::zero, IntVector2::one),
                                         area->GridToWorld(IntVector2{1, 0}, IntVector2::one));
        if (step > 0) cell = step;
    }
    auto& obstacle = sceneObject().AddComponent<engine::NavMeshObstacle>();
    obstacle.size = {static_cast<float>(dimensions.x) * cell, 2.0f, static_cast<float>(dimensions.y) * cell};
    obstacle.center = {0.0f, 1.0f, 0.0f};
}

// Also called when nothing was subscribed, as on the first Initialize, so it relies on the event
// accepting the removal of an absent handler.
void Tower::StopListeningToLevel() {
    if (LevelManager* manager = LevelManager::instance())
        manager->levelStateChanged.Remove(this, &Tower::OnLevelStateChanged);
}

}  // namespace TowerDefense::Towers
