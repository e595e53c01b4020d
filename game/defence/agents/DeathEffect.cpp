/*
 * Listens for the death of one health record and answers it with a pooled effect. AssignDamageable
 * is where the subscription changes: creation hands it the record and destruction hands it
 * nullptr.
 */
#include "game/defence/agents/DeathEffect.h"

#include "game/defence/agents/PooledEffect.h"

namespace Core::Health {

const engine::reflect::Register<DeathEffect> DeathEffect::s_registration =
    engine::reflect::Register<DeathEffect>("Core::Health::DeathEffect")
        .Field("damageableBehaviour", &DeathEffect::damageableBehaviour)
        .Field("deathParticleSystemPrefab", &DeathEffect::deathParticleSystemPrefab)
        .Field("deathEffectOffset", &DeathEffect::deathEffectOffset);

void DeathEffect::CreationStep() {
    engine::Component::CreationStep();
    if (damageableBehaviour) {
        // m_Damageable is a bare pointer into this component, so m_owner is kept to tell later
        // whether the record still exists.
        m_owner = damageableBehaviour;
        AssignDamageable(&damageableBehaviour->configuration);
    }
}

void DeathEffect::DestructionStep() {
    engine::Component::DestructionStep();
    // Passing nullptr leaves the old record and joins no new one.
    AssignDamageable(nullptr);
}

void DeathEffect::AssignDamageable(Damageable* damageable) {
    // The record goes with its owner: only leave it while the owner lives.
    if (m_Damageable && m_owner) m_Damageable->died.Remove(this, &DeathEffect::OnDied);
    m_Damageable = damageable;
    if (m_Damageable) m_Damageable->died.Add(this, &DeathEffect::OnDied);
}

void DeathEffect::OnDied(HealthChangeInfo) {
    // The offset is added as it stands, without turning it by the object's rotation.
    if (deathParticleSystemPrefab)
        PlayPooledEffect(*deathParticleSystemPrefab, transform().position() + deathEffectOffset);
}

}  // namespace Core::Health
