/*
 * Each call hands the fixed pay to AddCoinsToProfile, with "Coin" as the payer in its warning.
 */
#include "game/level/Coin.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/level/LevelPayout.h"

void Coin::AddCoins() {
    AddCoinsToProfile(kCoinsPerPickUp, "Coin");
}

namespace {
const auto registration = engine::reflect::Register<Coin>("Coin").Operation("AddCoins", &Coin::AddCoins);
}  // namespace
