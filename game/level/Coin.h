#pragma once
// A coin of a level: pays 10 coins into the profile each time the scene calls AddCoins (a pick-up event,
// for instance).
#include "engine/object/Component.h"

class Coin : public engine::Component {
public:
    static constexpr int kCoinsPerPickUp = 10;

    void AddCoins();
};
