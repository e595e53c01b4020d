/*
 * Aims a homing missile and sends it off. PrepareMissile finds the projectile component, works out
 * a leading aim point and sets the target; Launch then fires at that point and turns the particles
 * the same way. The target has to be set before firing, because HomingLinearProjectile refuses to
 * fire without one.
 */
#include "game/defence/weapons/HomingLauncher.h"

#include "engine/base/Log.h"
#include "engine/render/ParticleEffect.h"
#include "game/defence/weapons/Ballistics.h"
#include "game/defence/weapons/HomingLinearProjectile.h"

namespace TowerDefense::Towers::TowerLaunchers {

using ActionGameFramework::Helpers::Ballistics;
using ActionGameFramework::Projectiles::HomingLinearProjectile;

const engine::reflect::Register<HomingLauncher> HomingLauncher::s_registration =
    engine::reflect::Register<HomingLauncher>("TowerDefense::Towers::TowerLaunchers::HomingLauncher")
        .Base<Launcher>()
        .Field("fireParticleSystem", &HomingLauncher::fireParticleSystem);

// On nullptr `aim` is left untouched, so callers must test the result before they use it.
HomingLinearProjectile* HomingLauncher::PrepareMissile(ActionGameFramework::Health::Targetable& enemy,
                                                       engine::SceneObject& attack, const glm::vec3& start,
                                                       glm::vec3& aim) {
    auto* missile = attack.GetComponent<HomingLinearProjectile>();
    if (!missile) {
        engine::log::Error("No HomingLinearProjectile attached to attack object");
        return nullptr;
    }
    // The lead is worked out from the missile's configured startSpeed and acceleration, because
    // its launch velocity is set only later, by FireAtPoint.
    aim = Ballistics::CalculateLinearLeadingTargetPoint(start, enemy.position(), enemy.velocity(),
                                                        missile->startSpeed, missile->acceleration,
                                                        kLeadingPrecision);
    missile->SetHomingTarget(&enemy);
    return missile;
}

void HomingLauncher::Launch(ActionGameFramework::Health::Targetable& enemy, engine::SceneObject& attack,
                            engine::SceneObject& firingPoint) {
    const glm::vec3 start = firingPoint.transform().position();
    glm::vec3 aim(0.0f);
    HomingLinearProjectile* missile = PrepareMissile(enemy, attack, start, aim);
    if (!missile) return;
    missile->FireAtPoint(start, aim);
    PlayParticles(fireParticleSystem.get(), start, aim);
}

}  // namespace TowerDefense::Towers::TowerLaunchers
