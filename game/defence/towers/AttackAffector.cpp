/*
 * Turns the targetter's acquired and lost events into timed shots. Initialize has to run first: it
 * looks up the launcher, resets the targetter and then subscribes, after which OnAcquiredTarget
 * and OnLostTarget keep m_TrackingEnemy up to date. FrameStep runs the timer down and, when a shot
 * is due with an enemy tracked, goes through OnFireTimer and FireProjectile to the launcher.
 * Without a launcher or a projectile a due shot is dropped, but the timer still restarts.
 */
#include "game/defence/towers/AttackAffector.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/loop/Time.h"
#include "game/defence/agents/Damager.h"
#include "game/defence/agents/RandomAudioSource.h"
#include "game/defence/agents/SplashDamager.h"
#include "game/defence/agents/Targetable.h"
#include "game/defence/towers/ILauncher.h"
#include "game/defence/towers/Targetter.h"

namespace TowerDefense::Affectors {

using ActionGameFramework::Health::Targetable;

const engine::reflect::Register<AttackAffector> AttackAffector::s_registration =
    engine::reflect::Register<AttackAffector>("TowerDefense::Affectors::AttackAffector")
        .Base<Affector>()
        .Field("projectile", &AttackAffector::projectile)
        .Field("projectilePoints", &AttackAffector::projectilePoints)
        .Field("epicenter", &AttackAffector::epicenter)
        .Field("isMultiAttack", &AttackAffector::isMultiAttack)
        .Field("fireRate", &AttackAffector::fireRate)
        .Field("randomAudioSource", &AttackAffector::randomAudioSource)
        .Field("towerTargetter", &AttackAffector::towerTargetter)
        .Field("radiusEffectColor", &AttackAffector::radiusEffectColor)
        .Field("m_FireTimer", &AttackAffector::m_FireTimer)
        .Field("m_TrackingEnemy", &AttackAffector::m_TrackingEnemy);

// The targetter uses searchRate as the seconds between searches, so a larger value means rarer
// searches.
float AttackAffector::searchRate() const {
    return towerTargetter ? towerTargetter->searchRate : 0;
}

void AttackAffector::SetSearchRate(float rate) {
    if (towerTargetter) towerTargetter->searchRate = rate;
}

ActionGameFramework::Health::Damager* AttackAffector::damagerProjectile() const {
    return projectile ? projectile->GetComponent<ActionGameFramework::Health::Damager>() : nullptr;
}

// A missing Damager or SplashDamager counts as 0: a Damager of 10 with a splash of 5 gives 15, the
// splash alone gives 5.
float AttackAffector::GetProjectileDamage() const {
    if (!projectile) return 0;
    float damage = 0;
    if (auto* damager = damagerProjectile()) damage += damager->damage;
    if (auto* splash = projectile->GetComponent<Towers::Projectiles::SplashDamager>())
        damage += splash->damageAmount;
    return damage;
}

float AttackAffector::effectRadius() const {
    return towerTargetter ? towerTargetter->effectRadius() : 0;
}

void AttackAffector::Initialize(const Core::Health::IAlignmentProvider* affectorAlignment,
                                engine::LayerMask mask) {
    Affector::Initialize(affectorAlignment, mask);
    SetUpTimers();
    m_TrackingEnemy.reset();
    if (!towerTargetter) {
        engine::log::Error("[TOWER] The attack affector of {} has no towerTargetter", sceneObject().path());
        return;
    }
    // The reset clears the targetter's events, so it must come before the subscriptions below; in
    // the other order this affector would hear of no target. It also keeps a repeated Initialize
    // from subscribing twice.
    towerTargetter->ResetTargetter();
    towerTargetter->alignment = affectorAlignment;
    towerTargetter->acquiredTarget.Add(this, &AttackAffector::OnAcquiredTarget);
    towerTargetter->lostTarget.Add(this, &AttackAffector::OnLostTarget);
}

void AttackAffector::SetUpTimers() {
    // The negated test also catches a NaN rate, which a plain fireRate <= 0 would let through.
    if (!(fireRate > 0))
        engine::log::Error("[TOWER] The attack affector of {} has fireRate {}: it never fires",
                           sceneObject().path(), fireRate);
    m_FireTimer = FirePeriod();
    m_Launcher.reset();
    // The first live component that implements ILauncher wins, so with several launchers the
    // component order decides.
    for (const auto& component : sceneObject().components()) {
        if (component->alive() && dynamic_cast<Towers::ILauncher*>(component.get())) {
            m_Launcher = component.get();
            break;
        }
    }
    if (!m_Launcher)
        engine::log::Error("[TOWER] The attack affector of {} has no launcher", sceneObject().path());
}

void AttackAffector::FrameStep() {
    m_FireTimer -= engine::Time::Now().deltaTime();
    if (m_TrackingEnemy && m_FireTimer <= 0) {
        OnFireTimer();
        // A full period is set rather than added, so a late frame's overshoot is not made up: at 2
        // shots per second the next one is due 0.5 s from now.
        m_FireTimer = FirePeriod();
    }
}

void AttackAffector::DestructionStep() {
    Affector::DestructionStep();
    if (towerTargetter) {
        towerTargetter->acquiredTarget.Remove(this, &AttackAffector::OnAcquiredTarget);
        towerTargetter->lostTarget.Remove(this, &AttackAffector::OnLostTarget);
    }
}

void AttackAffector::OnFireTimer() {
    FireProjectile();
}

void AttackAffector::FireProjectile() {
    Targetable* enemy = m_TrackingEnemy.get();
    Towers::ILauncher* weapon = launcher();
    if (!enemy || !weapon || !projectile) return;
    // A multi attack also needs a tracked enemy to get here, even though it then shoots at the
    // whole list.
    if (isMultiAttack && towerTargetter) {
        // Only live targets: an entry destroyed or killed since the last search is not shot at.
        std::vector<Targetable*> enemies;
        for (const engine::Ref<Targetable>& entry : towerTargetter->GetAllTargets())
            if (Targetable* target = entry.get(); target && !target->isDead()) enemies.push_back(target);
        weapon->Launch(enemies, *projectile, projectilePoints);
    } else {
        weapon->Launch(*enemy, *projectile, projectilePoints);
    }
    if (randomAudioSource) randomAudioSource->PlayRandomClip();
}

void AttackAffector::OnAcquiredTarget(Targetable* target) {
    m_TrackingEnemy = target;
}

void AttackAffector::OnLostTarget() {
    m_TrackingEnemy.reset();
}

// A fireRate of 4 gives 0.25 s. Infinity stands for no firing, since taking frame times from it
// never brings the timer to 0.
float AttackAffector::FirePeriod() const {
    return fireRate > 0 ? 1 / fireRate : std::numeric_limits<float>::infinity();
}

Towers::ILauncher* AttackAffector::launcher() const {
    return dynamic_cast<Towers::ILauncher*>(m_Launcher.get());
}

}  // namespace TowerDefense::Affectors
