/*
 * Chooses at creation which of two particle effects is active. With the mobile slot empty a
 * default effect is still switched off, as the two refs differ.
 */
#include "game/defence/weapons/MobileParticleSelector.h"

#include "engine/render/ParticleEffect.h"

namespace TowerDefense::Effects {

const engine::reflect::Register<MobileParticleSelector> MobileParticleSelector::s_registration =
    engine::reflect::Register<MobileParticleSelector>("TowerDefense::Effects::MobileParticleSelector")
        .Field("defaultParticles", &MobileParticleSelector::defaultParticles)
        .Field("mobileParticles", &MobileParticleSelector::mobileParticles);

void MobileParticleSelector::CreationStep() {
    if (defaultParticles) defaultParticles->sceneObject().SetActive(mobileParticles == defaultParticles);
    if (mobileParticles) mobileParticles->sceneObject().SetActive(true);
}

}  // namespace TowerDefense::Effects
