#pragma once
// A chest offer of the shop, bought with gems; its rewards are claimed in order. The first reward pays
// coins, the second gems, later ones are shown only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Asset.h"
#include "engine/reflect/TypeRegistry.h"

enum class chestType : std::int32_t { Legendary = 0, Epic = 1, Golden = 2, Sliver = 3, Wooden = 4 };

struct reward {
    // Picture name of the reward's icon.
    std::string rewardNameString;
    std::int32_t rewardCredits = 0;
};

class Chest : public engine::Asset {
public:
    chestType Type = chestType::Legendary;
    std::string closedChestImage;
    std::string openedChestImage;
    // In gems.
    std::int32_t priceToPurchaseChest = 0;
    std::vector<reward> rewards;

private:
    std::int32_t m_index = 0;
    static const engine::reflect::Register<Chest> s_registration;
};
