#include "game/economy/ObjectUpgrades.h"

#include "engine/loop/Engine.h"
#include "game/data/Int32Range.h"

void ObjectUpgrades::InitalizedStats() {
    const engine::SettingsStore& store = engine::Engine::Current().settings();
    health = store.GetFloat("health", health);
    attack = store.GetFloat("attack", attack);
    damage = store.GetFloat("damage", damage);
    defense = store.GetFloat("defense", defense);
    magicDefense = store.GetFloat("magic", magicDefense);
    m_upgradeIndex = store.GetInt("upgradeindex", m_upgradeIndex);
}

void ObjectUpgrades::OnUpgrade() {
    if (!FullyUpgraded) {
        health += 5;
        attack += 5;
        damage += 5;
        defense += 5;
        upgradePrice = Core::Data::SaturateToInt32(std::int64_t{upgradePrice} * 2);
        ++m_upgradeIndex;
        if (m_upgradeIndex >= maxUpgrades) FullyUpgraded = true;
    }
    InitalizedStats();
}

const engine::reflect::Register<ObjectUpgrades> ObjectUpgrades::s_registration =
    engine::reflect::Register<ObjectUpgrades>("ObjectUpgrades")
        .Field("health", &ObjectUpgrades::health)
        .Field("attack", &ObjectUpgrades::attack)
        .Field("damage", &ObjectUpgrades::damage)
        .Field("defense", &ObjectUpgrades::defense)
        .Field("magicDefense", &ObjectUpgrades::magicDefense)
        .Field("FullyUpgraded", &ObjectUpgrades::FullyUpgraded)
        .Field("upgradePrice", &ObjectUpgrades::upgradePrice)
        .Field("maxUpgrades", &ObjectUpgrades::maxUpgrades)
        .Field("upgradeIndex", &ObjectUpgrades::m_upgradeIndex);
