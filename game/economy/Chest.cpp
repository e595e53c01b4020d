/*
 * Registers the chest asset, its reward entries and the chest type names with the reflection
 * system; the file holds no other logic.
 */
#include "game/economy/Chest.h"

namespace {
// Definitions within one file initialize from top to bottom, so the enum and the reward record are
// registered before Chest, whose fields use both. Keep them in this order.
const auto& typeNames =
    engine::reflect::RegisterEnum<chestType>("chestType", {{"Legendary", chestType::Legendary},
                                                           {"Epic", chestType::Epic},
                                                           {"Golden", chestType::Golden},
                                                           {"Sliver", chestType::Sliver},
                                                           {"Wooden", chestType::Wooden}});
const auto rewardRecord = engine::reflect::Register<reward>("reward")
                              .Field("rewardNameString", &reward::rewardNameString)
                              .Field("rewardCredits", &reward::rewardCredits);
}  // namespace

const engine::reflect::Register<Chest> Chest::s_registration =
    engine::reflect::Register<Chest>("Chest")
        .Field("Type", &Chest::Type)
        .Field("index", &Chest::m_index)
        .Field("closedChestImage", &Chest::closedChestImage)
        .Field("openedChestImage", &Chest::openedChestImage)
        .Field("priceToPurchaseChest", &Chest::priceToPurchaseChest)
        .Field("rewards", &Chest::rewards);
