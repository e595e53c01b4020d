#include "game/defence/weapons/HitscanAttack.h"

#include "engine/loop/Time.h"
#include "game/defence/agents/PooledEffect.h"
#include "game/defence/weapons/ReturnToPool.h"

namespace TowerDefense::Towers::Projectiles {

const engine::reflect::Register<HitscanAttack> HitscanAttack::s_registration =
    engine::reflect::Register<HitscanAttack>("TowerDefense::Towers::Projectiles::HitscanAttack")
        .Field("delay", &HitscanAttack::delay)
        .Field("m_PauseTimer", &HitscanAttack::m_PauseTimer);

void HitscanAttack::CreationStep() {
    m_Damager = GetComponent<ActionGameFramework::Health::Damager>();
    m_Timer.emplace(delay, [this] { DealDamage(); });
}

void HitscanAttack::AttackEnemy(const glm::vec3& origin, ActionGameFramework::Health::Targetable& enemy) {
    ForgetEnemy();
    m_Origin = origin;
    m_Enemy = &enemy;
    // A target that leaves play before the hit is pooled, not destroyed: hearing its removal keeps the strike
    // from hurting it when it comes back as a new enemy.
    enemy.removed.Add(this, &HitscanAttack::OnEnemyRemoved);
    if (m_Timer) m_Timer->Reset();
    m_PauseTimer = false;
}

void HitscanAttack::FrameStep() {
    if (!m_PauseTimer && m_Timer) m_Timer->Tick(engine::Time::Now().deltaTime());
}

void HitscanAttack::DealDamage() {
    ActionGameFramework::Health::Targetable* target = m_Enemy.get();
    ForgetEnemy();
    ReturnToPool(sceneObject());
    m_PauseTimer = true;
    if (!target) return;
    const glm::vec3 at = target->position();
    if (m_Damager && m_Damager->collisionParticles)
        Core::Health::PlayPooledEffect(*m_Damager->collisionParticles, at);
    const float damage = m_Damager ? m_Damager->damage : 0;
    target->TakeDamage(damage, at, m_Damager ? m_Damager->alignmentProvider() : nullptr);
}

void HitscanAttack::OnEnemyRemoved(Core::Health::DamageableBehaviour*) {
    ForgetEnemy();
}

void HitscanAttack::ForgetEnemy() {
    if (m_Enemy) m_Enemy->removed.Remove(this, &HitscanAttack::OnEnemyRemoved);
    m_Enemy = nullptr;
}

// Put away by anything else (a level ending): no strike is left pending for its next use.
void HitscanAttack::DisableStep() {
    ForgetEnemy();
    m_PauseTimer = true;
}

}  // namespace TowerDefense::Towers::Projectiles
