/*
 * Fires a super tower's missiles and runs the clock that limits its life; the two jobs share no
 * state. The volley overload of Launch picks one enemy and one firing point, then hands them to
 * the single-target overload, which fires along FireDirection. EnableStep either starts the clock
 * or waits for the level to enter a wave state, and FrameStep advances it.
 */
#include "game/defence/weapons/SuperTowerLauncher.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Random.h"
#include "engine/loop/Time.h"
#include "engine/render/ParticleEffect.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/agents/Targetable.h"
#include "game/defence/weapons/Ballistics.h"
#include "game/defence/weapons/HomingLinearProjectile.h"

namespace TowerDefense::Towers::TowerLaunchers {

using Level::LevelManager;
using Level::LevelState;

const engine::reflect::Register<SuperTowerLauncher> SuperTowerLauncher::s_registration =
    engine::reflect::Register<SuperTowerLauncher>("TowerDefense::Towers::TowerLaunchers::SuperTowerLauncher")
        .Base<HomingLauncher>()
        .Field("towerLifeSpan", &SuperTowerLauncher::towerLifeSpan)
        .Field("fireVectorXRotationAdjustment", &SuperTowerLauncher::fireVectorXRotationAdjustment)
        .Field("death", &SuperTowerLauncher::death);

namespace {
bool WavesInPlay(LevelState state) {
    return state == LevelState::SpawningEnemies || state == LevelState::AllEnemiesSpawned;
}
}  // namespace

void SuperTowerLauncher::Launch(const std::vector<ActionGameFramework::Health::Targetable*>& enemies,
                                engine::SceneObject& attackTemplate, const FiringPoints& firingPoints) {
    if (enemies.empty()) return;
    engine::SceneObject* attack = TakeAttack(attackTemplate);
    if (!attack) return;
    const int pick = engine::Random::Global().Range(0, static_cast<int>(enemies.size()));
    engine::SceneObject& point = GetRandomTransform(firingPoints);
    if (ActionGameFramework::Health::Targetable* enemy = enemies[static_cast<std::size_t>(pick)])
        Launch(*enemy, *attack, point);
}

// FireDirection alone sets the way the missile leaves; `aim` goes to PrepareMissile and then to
// the particles. When no missile comes back, nothing is fired and no particles play.
void SuperTowerLauncher::Launch(ActionGameFramework::Health::Targetable& enemy, engine::SceneObject& attack,
                                engine::SceneObject& firingPoint) {
    const glm::vec3 start = firingPoint.transform().position();
    glm::vec3 aim(0.0f);
    ActionGameFramework::Projectiles::HomingLinearProjectile* missile =
        PrepareMissile(enemy, attack, start, aim);
    if (!missile) return;
    missile->FireInDirection(start, FireDirection());
    PlayParticles(fireParticleSystem.get(), start, aim);
}

// Rotates forward about the horizontal axis at right angles to it, so a positive angle tilts up
// whichever way the turret faces. With forward (0, 0, -1) the axis is (1, 0, 0), and 45 degrees
// gives about (0, 0.71, -0.71).
glm::vec3 SuperTowerLauncher::FireDirection() const {
    const glm::vec3 forward = (m_Turret ? m_Turret->transform() : transform()).forward();
    const glm::vec3 axis =
        ActionGameFramework::Helpers::Ballistics::Normalized(glm::cross(forward, {0, 1, 0}));
    if (glm::length(axis) == 0) return forward;  // a turret pointing straight up has no tilt to add
    return glm::angleAxis(glm::radians(fireVectorXRotationAdjustment), axis) * forward;
}

void SuperTowerLauncher::EnableStep() {
    LevelManager* level = LevelManager::instance();
    if (!level) return;
    // Only a launcher enabled outside the waves subscribes. It stays subscribed after the clock
    // starts, so a move from SpawningEnemies to AllEnemiesSpawned 6 seconds into a 10 second life
    // gives it a full 10 again. One enabled during the waves keeps its first clock.
    if (!WavesInPlay(level->levelState()))
        level->levelStateChanged.Add(this, &SuperTowerLauncher::OnLevelStateChanged);
    else
        StartLifeTimer();
}

void SuperTowerLauncher::DisableStep() {
    if (LevelManager* level = LevelManager::instance())
        level->levelStateChanged.Remove(this, &SuperTowerLauncher::OnLevelStateChanged);
}

void SuperTowerLauncher::OnLevelStateChanged(LevelState, LevelState current) {
    if (WavesInPlay(current)) StartLifeTimer();
}

void SuperTowerLauncher::StartLifeTimer() {
    m_LifeTimer.emplace(towerLifeSpan, [this] { OnLifeOver(); });
}

void SuperTowerLauncher::OnLifeOver() {
    death.Invoke();
}

void SuperTowerLauncher::FrameStep() {
    if (m_LifeTimer) m_LifeTimer->Tick(engine::Time::Now().deltaTime());
}

}  // namespace TowerDefense::Towers::TowerLaunchers
