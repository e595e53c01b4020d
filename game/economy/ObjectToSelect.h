#pragma once
// One dragon of the roster, filled in the scene.
#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "game/economy/ObjectUpgrades.h"

struct ObjectToSelect {
    // The dragon's model on the roster stage.
    engine::Ref<engine::SceneObject> ObjectToSelectInGame;
    std::string ObjectNames;
    // true: unlocked with coins; false: with gems.
    bool UnlockByCoins = true;
    std::int32_t ObjectUnlockPrice = 0;
    engine::Ref<ObjectUpgrades> UpgradeStats;
    std::string ObjectInfo;
    // "Common", "Rare" or "Legendry".
    std::string ObjecatRule;
    // Picture name of the icon.
    std::string ObjectIcon;
    std::int32_t weaponsUnlocked = 0;
};
