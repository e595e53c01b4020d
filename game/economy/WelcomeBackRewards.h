#pragma once
// The welcome-back gift: every time its object starts it pays gems and coins tied to one roll r in [1, 99]
// (r + 5 gems, 4r + 10 coins). Nothing is shown.
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

class WelcomeBackRewards : public engine::Component {
public:
    void GiveReward();

protected:
    void FirstActivation() override;

private:
    static const engine::reflect::Register<WelcomeBackRewards> s_registration;
};
