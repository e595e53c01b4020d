/*
 * Listens for the death of the health record on its own object and pays the loot into the level
 * currency. The subscription follows the enabled state, and OnDeath ends it early, so one enabling
 * pays at most once.
 */
#include "game/defence/towers/LootDrop.h"

#include "game/defence/agents/DamageableBehaviour.h"
#include "game/defence/agents/LevelManager.h"

namespace TowerDefense::Economy {

const engine::reflect::Register<LootDrop> LootDrop::s_registration =
    engine::reflect::Register<LootDrop>("TowerDefense::Economy::LootDrop")
        .Field("lootDropped", &LootDrop::lootDropped);

void LootDrop::EnableStep() {
    engine::Component::EnableStep();
    // Looked up once and kept; an object without a DamageableBehaviour simply never pays.
    if (!m_DamageableBehaviour) m_DamageableBehaviour = GetComponent<Core::Health::DamageableBehaviour>();
    if (m_DamageableBehaviour) m_DamageableBehaviour->configuration.died.Add(this, &LootDrop::OnDeath);
}

void LootDrop::DisableStep() {
    engine::Component::DisableStep();
    if (m_DamageableBehaviour) m_DamageableBehaviour->configuration.died.Remove(this, &LootDrop::OnDeath);
}

void LootDrop::OnDeath(Core::Health::HealthChangeInfo info) {
    if (!m_DamageableBehaviour) return;
    Core::Health::Damageable& health = m_DamageableBehaviour->configuration;
    // Unsubscribed before any of the checks, so a death that pays nothing uses up the subscription
    // too; the next EnableStep renews it.
    health.died.Remove(this, &LootDrop::OnDeath);
    Level::LevelManager* manager = Level::LevelManager::instance();
    if (!info.damageAlignment || !info.damageAlignment->CanHarm(health.alignmentProvider())) return;
    if (manager && manager->currency()) manager->currency()->AddCurrency(lootDropped);
}

}  // namespace TowerDefense::Economy
