/*
 * The balance is read from the settings at first activation, and later changes through AddCoins or
 * RemoveCoins meet in SetCoins, which stores and announces the new total.
 */
#include "game/runner/CoinManager.h"

#include "engine/loop/ClassState.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/FirstInstance.h"

namespace _Vantor {

const engine::ClassState CoinManager::s_classState("_Vantor::CoinManager", [] {
    s_Instance.reset();
    CoinsUpdated.Clear();
});

void CoinManager::CreationStep() {
    engine::Component::CreationStep();
    Core::Utilities::KeepFirstForTheRun(s_Instance, *this);
}

void CoinManager::FirstActivation() {
    engine::Component::FirstActivation();
    Reset();
}

void CoinManager::Reset() {
    // initialCoins counts only while no balance is stored. Reset reloads without writing or
    // raising CoinsUpdated, so displays are not told.
    _coins = engine::Engine::Current().settings().GetInt(PPK_COINS, initialCoins);
}

void CoinManager::AddCoins(std::int32_t amount) {
    SetCoins(_coins + amount);
}

// The amount is subtracted as given: taking 50 from 30 stores -20, so callers compare with the
// balance first if it must not go negative.
void CoinManager::RemoveCoins(std::int32_t amount) {
    SetCoins(_coins - amount);
}

void CoinManager::SetCoins(std::int32_t coins) {
    _coins = coins;
    engine::Engine::Current().settings().SetInt(PPK_COINS, _coins);
    // Raised last, so a listener that reads the field or the setting finds the same total it was
    // passed.
    CoinsUpdated.Raise(_coins);
}

namespace {
const auto registration = engine::reflect::Register<CoinManager>("_Vantor::CoinManager")
                              .Field("initialCoins", &CoinManager::initialCoins)
                              .Field("_coins", &CoinManager::_coins)
                              .Operation("AddCoins", &CoinManager::AddCoins)
                              .Operation("RemoveCoins", &CoinManager::RemoveCoins)
                              .Operation("Reset", &CoinManager::Reset);
}  // namespace

}  // namespace _Vantor
