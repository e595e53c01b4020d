/*
 * Takes the range of a non-firing affector from its targetter, so that the radius reported is the
 * one sensed; without a targetter the range reads 0.
 */
#include "game/defence/towers/PassiveAffector.h"

#include "game/defence/towers/Targetter.h"

namespace TowerDefense::Affectors {

const engine::reflect::Register<PassiveAffector> PassiveAffector::s_registration =
    engine::reflect::Register<PassiveAffector>("TowerDefense::Affectors::PassiveAffector")
        .Base<Affector>()
        .Field("radiusEffectColor", &PassiveAffector::radiusEffectColor)
        .Field("towerTargetter", &PassiveAffector::towerTargetter);

float PassiveAffector::effectRadius() const {
    return towerTargetter ? towerTargetter->effectRadius() : 0;
}

}  // namespace TowerDefense::Affectors
