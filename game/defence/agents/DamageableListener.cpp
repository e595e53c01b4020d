/*
 * Connects the listener's handlers to a health record and to its owning component when enabled,
 * and disconnects them when disabled. EnableStep and DisableStep must stay mirror images: a
 * handler added in one has to be removed in the other. Both work through m_listened, which holds
 * the component actually subscribed to.
 */
#include "game/defence/agents/DamageableListener.h"

namespace Core::Health {

const engine::reflect::Register<DamageableListener> DamageableListener::s_registration =
    engine::reflect::Register<DamageableListener>("Core::Health::DamageableListener")
        .Field("damageableBehaviour", &DamageableListener::damageableBehaviour)
        .Field("damaged", &DamageableListener::damaged)
        .Field("healed", &DamageableListener::healed)
        .Field("died", &DamageableListener::died)
        .Field("reachedMaxHealth", &DamageableListener::reachedMaxHealth)
        .Field("healthChanged", &DamageableListener::healthChanged)
        .Field("hit", &DamageableListener::hit);

void DamageableListener::EnableStep() {
    // The component found is stored in the public field, so later enables use it without another
    // lookup.
    if (!damageableBehaviour) damageableBehaviour = GetComponent<DamageableBehaviour>();
    // The public field may be reassigned while this is enabled; m_listened keeps the old target so
    // that DisableStep can find the handlers it has to remove.
    m_listened = damageableBehaviour;
    if (!m_listened) return;
    Damageable& record = m_listened->configuration;
    record.died.Add(this, &DamageableListener::OnDied);
    record.reachedMaxHealth.Add(this, &DamageableListener::OnReachedMaxHealth);
    record.healed.Add(this, &DamageableListener::OnHealed);
    record.damaged.Add(this, &DamageableListener::OnDamaged);
    record.healthChanged.Add(this, &DamageableListener::OnHealthChanged);
    m_listened->hit.Add(this, &DamageableListener::OnHit);
}

void DamageableListener::DisableStep() {
    if (!m_listened) return;
    Damageable& record = m_listened->configuration;
    record.died.Remove(this, &DamageableListener::OnDied);
    record.reachedMaxHealth.Remove(this, &DamageableListener::OnReachedMaxHealth);
    record.healed.Remove(this, &DamageableListener::OnHealed);
    record.damaged.Remove(this, &DamageableListener::OnDamaged);
    record.healthChanged.Remove(this, &DamageableListener::OnHealthChanged);
    m_listened->hit.Remove(this, &DamageableListener::OnHit);
    // Emptied so that a second disable has nothing to remove.
    m_listened.reset();
}

}  // namespace Core::Health
