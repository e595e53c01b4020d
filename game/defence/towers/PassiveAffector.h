#pragma once
// An affector that works on whatever is in its range without firing (a slowing field): its range comes
// from its targetter, its colour from the template.
#include "engine/base/Color.h"
#include "engine/object/Ref.h"
#include "game/defence/towers/Affector.h"
#include "game/defence/towers/ITowerRadiusProvider.h"

namespace TowerDefense::Affectors {

class PassiveAffector : public Affector, public Towers::ITowerRadiusProvider {
public:
    engine::Color radiusEffectColor = engine::Color::White();
    engine::Ref<Targetting::Targetter> towerTargetter;

    float effectRadius() const override;
    engine::Color effectColor() const override { return radiusEffectColor; }
    Targetting::Targetter* targetter() const override { return towerTargetter.get(); }

protected:
    // Only its kinds are made.
    PassiveAffector() = default;

private:
    static const engine::reflect::Register<PassiveAffector> s_registration;
};

}  // namespace TowerDefense::Affectors
