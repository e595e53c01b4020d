#pragma once
// The welcome-back gift: gems and coins tied to one roll r in [1, 99] (r + 5 gems, 4r + 10 coins), paid
// when its object starts after the player has been away for `absenceHours` (the last start is kept under
// "WelcomeBackLastSeen"; a fresh install is no return). Nothing is shown but the balances.
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

class WelcomeBackRewards : public engine::Component {
public:
    static constexpr const char* LAST_SEEN_KEY = "WelcomeBackLastSeen";

    // Hours between two starts that count as an absence. [Limit: >= 0]
    std::int32_t absenceHours = 24;

    void GiveReward();

protected:
    void FirstActivation() override;

private:
    static const engine::reflect::Register<WelcomeBackRewards> s_registration;
};
