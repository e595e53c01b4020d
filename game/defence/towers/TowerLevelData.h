#pragma once
// The data of one tower level, kept as an asset beside the level's template: what it costs, what selling
// it returns, its health and the texts and icon the HUD shows.
#include <string>

#include "engine/object/Asset.h"
#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::Towers::Data {

class TowerLevelData : public engine::Asset {
public:
    std::string description;
    std::string upgradeDescription;
    int cost = 0;
    // Returned on selling once the waves have started.
    int sell = 0;
    int maxHealth = 0;
    int startingHealth = 0;
    // A picture name ("diamond-blue"; see engine/ui/Picture.h).
    std::string icon;

private:
    static const engine::reflect::Register<TowerLevelData> s_registration;
};

}  // namespace TowerDefense::Towers::Data
