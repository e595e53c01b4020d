#pragma once
// The runner's own coin total, kept in the settings store under "DRELK_COINS" and allowed to go below zero.
// It survives scene changes; the first one created wins and later copies remove themselves.
#include <cstdint>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ClassState;
}

namespace _Vantor {

class CoinManager : public engine::Component {
public:
    static CoinManager* Instance() { return s_Instance.get(); }
    // Raised with the new total on every change.
    static inline engine::Event<std::int32_t> CoinsUpdated;

    static constexpr const char* PPK_COINS = "DRELK_COINS";

    // The total of a player who has never played the runner.
    std::int32_t initialCoins = 0;
    std::int32_t _coins = 0;

    std::int32_t Coins() const { return _coins; }
    void AddCoins(std::int32_t amount);
    // No lower bound: the total may go negative.
    void RemoveCoins(std::int32_t amount);
    // The total back from the settings store (initialCoins when nothing is stored).
    void Reset();

protected:
    void CreationStep() override;
    void FirstActivation() override;

private:
    void SetCoins(std::int32_t coins);

    static inline engine::Ref<CoinManager> s_Instance;
    // Put back at the start values when a run begins and ends.
    static const engine::ClassState s_classState;
};

}  // namespace _Vantor
