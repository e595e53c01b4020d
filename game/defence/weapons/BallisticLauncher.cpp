/*
 * Launches a shell at a moving enemy: it takes the ballistic component from the attack object,
 * works out a leading aim point from the enemy's position and velocity, fires the shell there and
 * plays the launch particles with the same start and aim. The shell's fire mode decides whether
 * the lead is solved from a fixed angle or from a fixed speed. An attack object without the
 * component is logged and put away, and nothing is fired.
 */
#include "game/defence/weapons/BallisticLauncher.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/ParticleEffect.h"
#include "game/defence/agents/LevelManager.h"
#include "game/defence/agents/Targetable.h"
#include "game/defence/weapons/BallisticProjectile.h"
#include "game/defence/weapons/Ballistics.h"
#include "game/defence/weapons/ReturnToPool.h"

namespace TowerDefense::Towers::TowerLaunchers {

using ActionGameFramework::Helpers::Ballistics;
using ActionGameFramework::Projectiles::BallisticFireMode;
using ActionGameFramework::Projectiles::BallisticProjectile;

const engine::reflect::Register<BallisticLauncher> BallisticLauncher::s_registration =
    engine::reflect::Register<BallisticLauncher>("TowerDefense::Towers::TowerLaunchers::BallisticLauncher")
        .Base<Launcher>()
        .Field("fireParticleSystem", &BallisticLauncher::fireParticleSystem);

// Clearing keeps the vector's capacity, so repeated launches seldom allocate. The next call
// rewrites the returned list; without a level it is empty.
const std::vector<engine::Collider*>& BallisticLauncher::EnvironmentColliders() {
    m_EnvironmentColliders.clear();
    if (auto* level = TowerDefense::Level::LevelManager::instance())
        for (const engine::Ref<engine::Collider>& collider : level->environmentColliders)
            if (collider) m_EnvironmentColliders.push_back(collider.get());
    return m_EnvironmentColliders;
}

void BallisticLauncher::Launch(ActionGameFramework::Health::Targetable& enemy, engine::SceneObject& attack,
                               engine::SceneObject& firingPoint) {
    auto* projectile = attack.GetComponent<BallisticProjectile>();
    if (!projectile) {
        engine::log::Error("No ballistic projectile attached to projectile");
        // Back to its pool rather than destroyed: a pool must never hand out an object that is gone.
        ReturnToPool(attack);
        return;
    }
    const glm::vec3 start = firingPoint.transform().position();
    const float gravity = Ballistics::Gravity();
    // kLeadingPrecision has to stay at 2 or more: below that both functions return the enemy's
    // present position, with no lead.
    const glm::vec3 aim = projectile->fireMode == BallisticFireMode::UseLaunchAngle
                              ? Ballistics::CalculateBallisticLeadingTargetPointWithAngle(
                                    start, enemy.position(), enemy.velocity(), projectile->firingAngle,
                                    projectile->arcPreference, gravity, kLeadingPrecision)
                              : Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
                                    start, enemy.position(), enemy.velocity(), projectile->startSpeed,
                                    projectile->arcPreference, gravity, kLeadingPrecision);
    projectile->FireAtPoint(start, aim);
    // Has to follow FireAtPoint: Fire calls StopIgnoring, which would at once undo an ignore list
    // set before it.
    projectile->IgnoreCollision(EnvironmentColliders());
    PlayParticles(fireParticleSystem.get(), start, aim);
}

}  // namespace TowerDefense::Towers::TowerLaunchers
