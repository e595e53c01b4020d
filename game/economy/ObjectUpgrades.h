#pragma once
// A dragon's stats and upgrade state, a data asset shared by the roster screen. Each bought upgrade raises
// four stats by 5 and doubles the price, until the record's own maximum of steps is reached; from then on
// it is fully upgraded and nothing more is sold. Stored stat keys, when present, override the fields.
// What a player bought is kept per dragon in the settings store, under keys named after the asset
// ("ObjectUpgrades/NAME/health", …), so that paid upgrades outlive the run.
#include <cstdint>
#include <string>

#include "engine/object/Asset.h"
#include "engine/reflect/TypeRegistry.h"

class ObjectUpgrades : public engine::Asset {
public:
    float health = 100;
    float attack = 55;
    float damage = 30;
    float defense = 60;
    float magicDefense = 10;
    bool FullyUpgraded = false;
    std::int32_t upgradePrice = 0;
    // Steps sold before the dragon counts as fully upgraded. [Limit: >= 0]
    std::int32_t maxUpgrades = 5;

    std::int32_t upgradeIndex() const { return m_upgradeIndex; }

    // Re-reads the stats from the settings keys "health", "attack", "damage", "defense", "magic" and
    // "upgradeindex" where they exist.
    void InitalizedStats();
    // Applies one upgrade step unless fully upgraded, then re-reads the stats.
    void OnUpgrade();

    // Writes the upgrade step, the next price, the full flag and the stats under this dragon's own keys.
    void StoreUpgrades() const;
    // Takes back what StoreUpgrades wrote, where it wrote anything.
    void ReadStoredUpgrades();

private:
    std::string StoredKey(const char* field) const;

    std::int32_t m_upgradeIndex = 0;
    static const engine::reflect::Register<ObjectUpgrades> s_registration;
};
