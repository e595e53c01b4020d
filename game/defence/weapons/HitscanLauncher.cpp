/*
 * Launches one hitscan attack: the object is moved to the firing point, its HitscanAttack is given
 * the origin and the enemy, and the firing effect plays at once, whatever delay the hit itself
 * has.
 */
#include "game/defence/weapons/HitscanLauncher.h"

#include "engine/render/ParticleEffect.h"
#include "game/defence/agents/Targetable.h"
#include "game/defence/weapons/HitscanAttack.h"
#include "game/defence/weapons/ReturnToPool.h"

namespace TowerDefense::Towers::TowerLaunchers {

const engine::reflect::Register<HitscanLauncher> HitscanLauncher::s_registration =
    engine::reflect::Register<HitscanLauncher>("TowerDefense::Towers::TowerLaunchers::HitscanLauncher")
        .Base<Launcher>()
        .Field("fireParticleSystem", &HitscanLauncher::fireParticleSystem);

void HitscanLauncher::Launch(ActionGameFramework::Health::Targetable& enemy, engine::SceneObject& attack,
                             engine::SceneObject& firingPoint) {
    auto* hitscan = attack.GetComponent<Projectiles::HitscanAttack>();
    if (!hitscan) {
        // Nothing would ever put it away again.
        ReturnToPool(attack);
        return;
    }
    const glm::vec3 origin = firingPoint.transform().position();
    attack.transform().SetPosition(origin);
    hitscan->AttackEnemy(origin, enemy);
    // The effect is turned to where the enemy stands at launch; an unset fireParticleSystem gives
    // a null pointer, which PlayParticles ignores.
    PlayParticles(fireParticleSystem.get(), origin, enemy.position());
}

}  // namespace TowerDefense::Towers::TowerLaunchers
