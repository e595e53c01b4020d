/*
 * Turns a bought upgrade into new stats and moves the result in and out of the settings store.
 * OnUpgrade changes the fields in memory only; StoreUpgrades has to follow for the step to survive
 * the run, and ReadStoredUpgrades brings it back in a later one. InitalizedStats works with a
 * second set of keys that carry no asset name, so a value found there reaches every record that
 * calls it.
 */
#include "game/economy/ObjectUpgrades.h"

#include "engine/loop/Engine.h"
#include "game/data/Int32Range.h"

// Each field is its own fallback, so a missing key leaves it as it is. The price and the full flag
// are not touched.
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
        // Doubling in 64 bits keeps the product from overflowing before it is narrowed: 300
        // becomes 600, then 1200, and a price of 0 stays 0.
        upgradePrice = Core::Data::SaturateToInt32(std::int64_t{upgradePrice} * 2);
        ++m_upgradeIndex;
        // With maxUpgrades at 5, the call that moves the index from 4 to 5 sets the flag, and
        // later calls skip the whole block.
        if (m_upgradeIndex >= maxUpgrades) FullyUpgraded = true;
    }
    InitalizedStats();
}

// The asset's name is part of the key, so renaming an asset leaves its stored progress behind, and
// two assets of one name share it.
std::string ObjectUpgrades::StoredKey(const char* field) const {
    return "ObjectUpgrades/" + name() + "/" + field;
}

// maxUpgrades is not written; it keeps coming from the asset.
void ObjectUpgrades::StoreUpgrades() const {
    engine::SettingsStore& store = engine::Engine::Current().settings();
    store.SetInt(StoredKey("upgradeIndex"), m_upgradeIndex);
    store.SetInt(StoredKey("upgradePrice"), upgradePrice);
    store.SetInt(StoredKey("FullyUpgraded"), FullyUpgraded ? 1 : 0);
    store.SetFloat(StoredKey("health"), health);
    store.SetFloat(StoredKey("attack"), attack);
    store.SetFloat(StoredKey("damage"), damage);
    store.SetFloat(StoredKey("defense"), defense);
    store.SetFloat(StoredKey("magicDefense"), magicDefense);
    store.Flush();
}

// The key spellings must match those in StoreUpgrades, because a key that is not found silently
// keeps the current value.
void ObjectUpgrades::ReadStoredUpgrades() {
    const engine::SettingsStore& store = engine::Engine::Current().settings();
    m_upgradeIndex = store.GetInt(StoredKey("upgradeIndex"), m_upgradeIndex);
    upgradePrice = store.GetInt(StoredKey("upgradePrice"), upgradePrice);
    FullyUpgraded = store.GetInt(StoredKey("FullyUpgraded"), FullyUpgraded ? 1 : 0) != 0;
    health = store.GetFloat(StoredKey("health"), health);
    attack = store.GetFloat(StoredKey("attack"), attack);
    damage = store.GetFloat(StoredKey("damage"), damage);
    defense = store.GetFloat(StoredKey("defense"), defense);
    magicDefense = store.GetFloat(StoredKey("magicDefense"), magicDefense);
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
