/*
 * Registers the fields of a level's data record by name with the type registry; there is no other
 * logic here, and TowerLevel's getters are what read the cost, health and text values.
 */
#include "game/defence/towers/TowerLevelData.h"

namespace TowerDefense::Towers::Data {

const engine::reflect::Register<TowerLevelData> TowerLevelData::s_registration =
    engine::reflect::Register<TowerLevelData>("TowerDefense::Towers::Data::TowerLevelData")
        .Field("description", &TowerLevelData::description)
        .Field("upgradeDescription", &TowerLevelData::upgradeDescription)
        .Field("cost", &TowerLevelData::cost)
        .Field("sell", &TowerLevelData::sell)
        .Field("maxHealth", &TowerLevelData::maxHealth)
        .Field("startingHealth", &TowerLevelData::startingHealth)
        .Field("icon", &TowerLevelData::icon);

}  // namespace TowerDefense::Towers::Data
