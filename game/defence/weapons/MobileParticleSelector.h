#pragma once
// Picks the particle variant for phones and tablets: the mobile particles are shown, and the default ones
// only when both slots name the same effect.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class ParticleEffect;
}

namespace TowerDefense::Effects {

class MobileParticleSelector : public engine::Component {
public:
    engine::Ref<engine::ParticleEffect> defaultParticles;
    engine::Ref<engine::ParticleEffect> mobileParticles;

protected:
    void CreationStep() override;

private:
    static const engine::reflect::Register<MobileParticleSelector> s_registration;
};

}  // namespace TowerDefense::Effects
